// screencapture-shutter: plays the shutter click and ends. The screenshot command starts it
// without waiting for it once the capture is written, so that the sound stack is never loaded
// into the command itself.
//
// It speaks to the sound server through the small PulseAudio client library (PipeWire answers
// it too) rather than a media framework, whose start-up alone took a tenth of a second of
// processor time from whatever ran beside it; and the framework's helper ended before its
// click reached the server, so none was heard. The command starts it only where such a server
// listens.
#include <pulse/error.h>
#include <pulse/simple.h>
#include <pulse/timeval.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace {

constexpr std::uint32_t SampleRate = 44100;

// 16-bit mono samples of a quickly fading burst of noise: a mechanical click.
std::vector<std::int16_t> click()
{
    constexpr int samples = SampleRate * 60 / 1000;
    std::vector<std::int16_t> pcm;
    pcm.reserve(samples);
    std::minstd_rand noise(7);
    std::uniform_real_distribution<double> level(-1.0, 1.0);
    for (int i = 0; i < samples; ++i) {
        const double fade = std::exp(-static_cast<double>(i) / (SampleRate * 0.008));
        pcm.push_back(static_cast<std::int16_t>(std::lround(level(noise) * fade * 20000.0)));
    }
    return pcm;
}

} // namespace

int main()
{
    // The click must not take the processor from the program taking up the capture.
    setpriority(PRIO_PROCESS, 0, 10);
    // A server that accepts the connection and then never answers must not keep this process.
    alarm(3);
    const pa_sample_spec format{PA_SAMPLE_S16LE, SampleRate, 1};
    // A short buffer: the click starts at once, and the wait for its end is not the server's
    // default two seconds of latency.
    const auto unset = static_cast<std::uint32_t>(-1);
    const pa_buffer_attr buffer{unset, static_cast<std::uint32_t>(pa_usec_to_bytes(40 * PA_USEC_PER_MSEC, &format)), unset,
                                unset, unset};
    int error = 0;
    pa_simple *stream =
        pa_simple_new(nullptr, "screencapture", PA_STREAM_PLAYBACK, nullptr, "shutter", &format, nullptr, &buffer, &error);
    // No server or no output: the capture is taken without a sound.
    if (!stream)
        return 0;
    const std::vector<std::int16_t> pcm = click();
    if (pa_simple_write(stream, pcm.data(), pcm.size() * sizeof(std::int16_t), &error) == 0)
        pa_simple_drain(stream, &error);
    pa_simple_free(stream);
    return 0;
}
