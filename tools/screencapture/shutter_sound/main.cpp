// screencapture-shutter: plays the shutter click and ends. The screenshot command starts it
// without waiting for it, so that the click sounds while the capture is written and the sound
// stack is never loaded into the command itself.
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTemporaryFile>
#include <QTimer>
#include <QUrl>
#include <QtEndian>

#include <sys/resource.h>

#include <cmath>
#include <random>

namespace {

constexpr int SampleRate = 44100;

void appendLE(QByteArray &bytes, quint32 value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A 16-bit mono WAV of a quickly fading burst of noise: a mechanical click.
QByteArray clickWav()
{
    constexpr int samples = SampleRate * 60 / 1000;
    QByteArray pcm;
    pcm.reserve(samples * 2);
    std::minstd_rand noise(7);
    std::uniform_real_distribution<double> level(-1.0, 1.0);
    for (int i = 0; i < samples; ++i) {
        const double fade = std::exp(-static_cast<double>(i) / (SampleRate * 0.008));
        const auto value = static_cast<qint16>(std::lround(level(noise) * fade * 20000.0));
        appendLE(pcm, static_cast<quint16>(value), 2);
    }
    QByteArray wav("RIFF");
    appendLE(wav, static_cast<quint32>(36 + pcm.size()), 4);
    wav.append("WAVEfmt ");
    appendLE(wav, 16, 4);          // format chunk size
    appendLE(wav, 1, 2);           // PCM
    appendLE(wav, 1, 2);           // mono
    appendLE(wav, SampleRate, 4);
    appendLE(wav, SampleRate * 2, 4);
    appendLE(wav, 2, 2);           // bytes a frame
    appendLE(wav, 16, 2);          // bits a sample
    wav.append("data");
    appendLE(wav, static_cast<quint32>(pcm.size()), 4);
    return wav + pcm;
}

} // namespace

int main(int argc, char **argv)
{
    // The click must not take the processor from the capture being written beside it.
    setpriority(PRIO_PROCESS, 0, 10);
    QCoreApplication application(argc, argv);
    if (QMediaDevices::audioOutputs().isEmpty())
        return 0;
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/screencapture-click-XXXXXX.wav"));
    if (!file.open() || file.write(clickWav()) < 0 || !file.flush())
        return 0;
    QSoundEffect effect;
    QObject::connect(&effect, &QSoundEffect::statusChanged, &application, [&] {
        if (effect.status() == QSoundEffect::Error)
            QCoreApplication::quit();
    });
    QObject::connect(&effect, &QSoundEffect::playingChanged, &application, [&] {
        if (!effect.isPlaying())
            QCoreApplication::quit();
    });
    // An output that never reports the end of the click must not keep this process for good.
    QTimer::singleShot(1500, &application, &QCoreApplication::quit);
    effect.setSource(QUrl::fromLocalFile(file.fileName()));
    effect.play();
    return QCoreApplication::exec();
}
