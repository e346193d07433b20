#pragma once

#include "common/sound/audio_output.h"

#include <QString>

#include <chrono>
#include <memory>
#include <vector>

struct pa_context;
struct pa_mainloop_api;
struct pa_stream;
struct pa_threaded_mainloop;
struct pa_time_event;

namespace orv {

// Plays through the PulseAudio client library, which PulseAudio and PipeWire's pulse server
// both speak. The library runs a thread of its own; play() only hands the clip over under its
// lock, so a click never waits for the server.
//
// One playback stream per sample format is kept open for the whole run: a clip is written to
// it whole, so the server holds every sample and plays it to the end whatever the program does
// meanwhile. A new clip flushes what the stream still holds and takes its place at once. A
// stream that has played its clip to the end (drained, and the sink's latency past) is corked,
// so an idle program keeps neither the sound card nor itself awake. A server that goes away is
// connected to afresh when the next clip wants it; one that is not there is tried again on a
// later clip, at most once a second.
class PulseAudioOutput final : public AudioOutput {
public:
    static constexpr int retryIntervalMs = 1000;
    // A clip given while the server is being reached is dropped if that takes longer.
    static constexpr int waitingClipLifetimeMs = 1000;
    // What the streams ask of the server: a short buffer, for a quick start.
    static constexpr int targetLatencyMs = 20;
    // After a stream is drained, how long its last samples may still be on the way out.
    static constexpr int corkAfterDrainMs = 300;

    // expected: the format most clips come in, whose stream is opened as soon as the server is
    // reached (opening it takes some 10 ms, which the first clip would otherwise wait).
    explicit PulseAudioOutput(const QString &applicationName, const PcmFormat &expected = {});
    ~PulseAudioOutput() override;

    void play(const SharedClip &clip) override;
    bool reachable() override;

private:
    enum class Link { Connecting, Ready, Lost, Failed };
    struct Stream;
    using Clock = std::chrono::steady_clock;

    // Everything below runs with the library's lock held.
    void connectToServer();
    void dropConnection();
    void start(const SharedClip &clip);
    Stream *streamFor(const PcmFormat &format);
    void begin(Stream &stream);
    void writeMore(Stream &stream);
    void silence(Stream &stream);
    void cancelCork(Stream &stream);
    bool retryDue() const;

    static void contextChanged(pa_context *context, void *self);
    static void streamChanged(pa_stream *stream, void *entry);
    static void streamWritable(pa_stream *stream, size_t bytes, void *entry);
    static void streamDrained(pa_stream *stream, int success, void *entry);
    static void corkDue(pa_mainloop_api *api, pa_time_event *event, const struct timeval *,
                        void *entry);

    QByteArray applicationName_;
    PcmFormat expected_;
    pa_threaded_mainloop *loop_ = nullptr;
    pa_context *context_ = nullptr;
    Link link_ = Link::Failed;
    Clock::time_point lastAttempt_{};
    bool attempted_ = false;
    SharedClip waiting_; // the clip to play once the server is reached
    Clock::time_point waitingSince_{};
    std::vector<std::unique_ptr<Stream>> streams_;
};

} // namespace orv
