#include "shutter.h"

#include <QByteArray>
#include <QDir>
#include <QEventLoop>
#include <QSoundEffect>
#include <QTemporaryFile>
#include <QTimer>
#include <QUrl>
#include <QtEndian>

#include <cmath>
#include <random>

namespace screencapture {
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

void playShutter()
{
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/screencapture-click-XXXXXX.wav"));
    if (!file.open() || file.write(clickWav()) < 0 || !file.flush())
        return;
    QSoundEffect effect;
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&effect, &QSoundEffect::statusChanged, &loop, [&] {
        if (effect.status() == QSoundEffect::Error)
            loop.quit();
    });
    QObject::connect(&effect, &QSoundEffect::playingChanged, &loop, [&] {
        if (!effect.isPlaying())
            loop.quit();
    });
    effect.setSource(QUrl::fromLocalFile(file.fileName()));
    effect.play();
    limit.start(800);
    loop.exec();
}

} // namespace screencapture
