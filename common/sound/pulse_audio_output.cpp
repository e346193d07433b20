/*
 * Plays one clip at a time over a connection that the library's own thread serves. play() either
 * starts the clip or leaves it in waiting_ until contextChanged reports the server ready; start()
 * then picks the stream of the clip's format, and begin() and writeMore() feed it. After the last
 * byte a drain is asked for, and its answer sets a timer that corks the stream. The callers'
 * threads and the callbacks share the link state, the streams and their clips, all under the
 * loop's lock: public methods take it, while callbacks already run with it held.
 */
#include "common/sound/pulse_audio_output.h"

#include <pulse/pulseaudio.h>

#include <algorithm>

namespace orv {

namespace {

// The most written at once; the rest of a longer clip follows as the server asks for it, so
// that the stream's buffer (4 MiB at most) never overflows.
constexpr qsizetype firstWriteBytes = 1024 * 1024;

// Holds the library's lock for a scope.
class LoopLock {
public:
    explicit LoopLock(pa_threaded_mainloop *loop) : loop_(loop)
    {
        pa_threaded_mainloop_lock(loop_);
    }
    ~LoopLock() { pa_threaded_mainloop_unlock(loop_); }
    LoopLock(const LoopLock &) = delete;
    LoopLock &operator=(const LoopLock &) = delete;

private:
    pa_threaded_mainloop *loop_;
};

void forget(pa_operation *operation)
{
    if (operation) {
        pa_operation_unref(operation);
    }
}

// Any width other than one byte is taken as signed 16-bit; streamFor checks the result before
// using it.
pa_sample_spec serverFormat(const PcmFormat &format)
{
    pa_sample_spec layout;
    layout.format = format.bytesPerSample == 1 ? PA_SAMPLE_U8 : PA_SAMPLE_S16LE;
    layout.rate = uint32_t(format.sampleRate);
    layout.channels = uint8_t(format.channels);
    return layout;
}

} // namespace

// The state of one playback stream. Callbacks get a raw pointer to it, so it must stay at its
// address for as long as they can still be called.
struct PulseAudioOutput::Stream {
    PulseAudioOutput *owner = nullptr;
    pa_stream *stream = nullptr;
    PcmFormat format;
    SharedClip clip; // the clip it plays, or is to play once it is ready
    // Offset in bytes of the next sample to send; it is equal to the clip's size once the whole
    // clip has been handed over.
    qsizetype written = 0;
    bool begun = false; // the clip's first bytes went out
    // True from the start because streams are connected with PA_STREAM_START_CORKED.
    bool corked = true;
    // Drains overlap when clips follow each other quickly. The stream counts as played out only
    // when both counters are equal.
    quint64 drainsAsked = 0;
    quint64 drainsAnswered = 0;
    pa_time_event *corkTimer = nullptr;
};

PulseAudioOutput::PulseAudioOutput(const QString &applicationName, const PcmFormat &expected)
    : applicationName_(applicationName.toUtf8()), expected_(expected),
      loop_(pa_threaded_mainloop_new())
{
    if (!loop_) {
        return;
    }
    pa_threaded_mainloop_set_name(loop_, "sound");
    if (pa_threaded_mainloop_start(loop_) < 0) {
        pa_threaded_mainloop_free(loop_);
        loop_ = nullptr;
        return;
    }
    // Reached now, while the window is still being made, so that the first clip finds it.
    LoopLock lock(loop_);
    connectToServer();
}

PulseAudioOutput::~PulseAudioOutput()
{
    if (!loop_) {
        return;
    }
    {
        // The lock must be given up before the loop is stopped: stopping waits for the library's
        // thread, which needs the lock to finish.
        LoopLock lock(loop_);
        dropConnection();
    }
    pa_threaded_mainloop_stop(loop_);
    pa_threaded_mainloop_free(loop_);
}

void PulseAudioOutput::play(const SharedClip &clip)
{
    if (!loop_ || !clip || clip->samples.isEmpty()) {
        return;
    }
    LoopLock lock(loop_);
    // A newer clip replaces one still waiting, even if the newer one cannot be played either.
    waiting_.reset();
    if (link_ == Link::Ready) {
        start(clip);
        return;
    }
    // After a loss the connection is tried at once; after a failure less than a second old the
    // clip is simply dropped.
    if (link_ == Link::Lost || (link_ == Link::Failed && retryDue())) {
        connectToServer();
    }
    if (link_ == Link::Connecting) {
        waiting_ = clip;
        waitingSince_ = Clock::now();
    }
}

bool PulseAudioOutput::reachable()
{
    if (!loop_) {
        return false;
    }
    LoopLock lock(loop_);
    if (link_ == Link::Failed && retryDue()) {
        connectToServer(); // for the next clip; this one has nothing to play on
        return false;
    }
    // Also true while connecting and after a loss, since play() would then keep the clip or
    // connect again.
    return link_ != Link::Failed;
}

// With a failure at 0 ms, a call at 400 ms gives false and one at 1000 ms gives true. The flag
// covers the first attempt, when lastAttempt_ holds no real time.
bool PulseAudioOutput::retryDue() const
{
    return !attempted_ || Clock::now() - lastAttempt_ >= std::chrono::milliseconds(retryIntervalMs);
}

void PulseAudioOutput::connectToServer()
{
    dropConnection();
    attempted_ = true;
    lastAttempt_ = Clock::now();
    // Set before anything can go wrong, so that each early return below leaves the link as failed
    // and the retry interval applies.
    link_ = Link::Failed;
    pa_proplist *properties = pa_proplist_new();
    pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, applicationName_.constData());
    context_ = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(loop_),
                                            applicationName_.constData(), properties);
    pa_proplist_free(properties);
    if (!context_) {
        return;
    }
    pa_context_set_state_callback(context_, &PulseAudioOutput::contextChanged, this);
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOFLAGS, nullptr) < 0) {
        dropConnection();
        return;
    }
    link_ = Link::Connecting;
}

// Callbacks are taken off before disconnecting, as that changes the state and would call back into
// entries about to be destroyed. Streams go before the context they belong to. link_ is left for
// the caller to set.
void PulseAudioOutput::dropConnection()
{
    for (const auto &entry : streams_) {
        cancelCork(*entry);
        pa_stream_set_state_callback(entry->stream, nullptr, nullptr);
        pa_stream_set_write_callback(entry->stream, nullptr, nullptr);
        pa_stream_disconnect(entry->stream);
        pa_stream_unref(entry->stream);
    }
    streams_.clear();
    if (context_) {
        pa_context_set_state_callback(context_, nullptr, nullptr);
        pa_context_disconnect(context_);
        pa_context_unref(context_);
        context_ = nullptr;
    }
}

void PulseAudioOutput::contextChanged(pa_context *context, void *self)
{
    auto *output = static_cast<PulseAudioOutput *>(self);
    switch (pa_context_get_state(context)) {
    case PA_CONTEXT_READY:
        output->link_ = Link::Ready;
        // A default format has 0 bytes per sample and means that no stream is opened in advance.
        if (output->expected_.bytesPerSample > 0) {
            output->streamFor(output->expected_);
        }
        if (output->waiting_ && Clock::now() - output->waitingSince_ <
                                    std::chrono::milliseconds(waitingClipLifetimeMs)) {
            // The stream is usually not ready yet at this point; start() leaves the clip in it and
            // streamChanged begins it later.
            output->start(output->waiting_);
        }
        output->waiting_.reset();
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        // A server that was there and went away is tried again at the next clip; one that
        // could not be reached, only after the retry interval.
        output->link_ = output->link_ == Link::Ready ? Link::Lost : Link::Failed;
        output->waiting_.reset();
        break;
    default:
        break;
    }
}

// Needs a ready link. Streams of other formats are silenced first, as a flush reaches only the
// stream it is asked of and the old clip would sound on beside the new one.
void PulseAudioOutput::start(const SharedClip &clip)
{
    for (const auto &entry : streams_) {
        if (entry->format != clip->format) {
            silence(*entry);
        }
    }
    Stream *stream = streamFor(clip->format);
    if (!stream) {
        return;
    }
    stream->clip = clip;
    stream->written = 0;
    stream->begun = false;
    // A stream still being opened keeps the clip, and streamChanged begins it. If another clip of
    // this format comes before that, it takes the place of this one.
    if (pa_stream_get_state(stream->stream) == PA_STREAM_READY) {
        begin(*stream);
    }
}

// Returns the open or opening stream of this format, or makes one. Null when the server's layout
// is invalid or the stream cannot be created or connected.
PulseAudioOutput::Stream *PulseAudioOutput::streamFor(const PcmFormat &format)
{
    const auto found = std::find_if(streams_.begin(), streams_.end(),
                                    [&](const auto &entry) { return entry->format == format; });
    if (found != streams_.end()) {
        const pa_stream_state_t state = pa_stream_get_state((*found)->stream);
        if (state != PA_STREAM_FAILED && state != PA_STREAM_TERMINATED) {
            return found->get();
        }
        // Its sink went away, say: a new stream goes to the server's default one.
        cancelCork(**found);
        pa_stream_set_state_callback((*found)->stream, nullptr, nullptr);
        pa_stream_set_write_callback((*found)->stream, nullptr, nullptr);
        pa_stream_unref((*found)->stream);
        streams_.erase(found);
    }

    const pa_sample_spec layout = serverFormat(format);
    if (!pa_sample_spec_valid(&layout)) {
        return nullptr;
    }
    pa_proplist *properties = pa_proplist_new();
    pa_proplist_sets(properties, PA_PROP_MEDIA_NAME, "clip");
    pa_stream *raw = pa_stream_new_with_proplist(context_, "clip", &layout, nullptr, properties);
    pa_proplist_free(properties);
    if (!raw) {
        return nullptr;
    }
    // Held by pointer so that its address, given to the callbacks below, stays the same when the
    // vector grows.
    auto entry = std::make_unique<Stream>();
    entry->owner = this;
    entry->stream = raw;
    entry->format = format;
    pa_stream_set_state_callback(raw, &PulseAudioOutput::streamChanged, entry.get());
    pa_stream_set_write_callback(raw, &PulseAudioOutput::streamWritable, entry.get());

    pa_buffer_attr buffer;
    buffer.maxlength = uint32_t(-1);
    // For 16-bit mono at 44100, 20 ms are 882 frames or 1764 bytes. The fields set to -1 leave the
    // choice to the server.
    buffer.tlength = uint32_t(pa_usec_to_bytes(targetLatencyMs * PA_USEC_PER_MSEC, &layout));
    buffer.prebuf = uint32_t(-1);
    buffer.minreq = uint32_t(-1);
    buffer.fragsize = uint32_t(-1);
    // With the latency flag the target covers the sink's own delay too, not just the stream's
    // buffer.
    const auto flags = pa_stream_flags_t(PA_STREAM_ADJUST_LATENCY | PA_STREAM_START_CORKED);
    if (pa_stream_connect_playback(raw, nullptr, &buffer, flags, nullptr, nullptr) < 0) {
        pa_stream_unref(raw);
        return nullptr;
    }
    streams_.push_back(std::move(entry));
    return streams_.back().get();
}

void PulseAudioOutput::streamChanged(pa_stream *stream, void *entry)
{
    auto *s = static_cast<Stream *>(entry);
    // A stream opened in advance has no clip and stays corked until one comes.
    if (pa_stream_get_state(stream) == PA_STREAM_READY && s->clip && !s->begun) {
        s->owner->begin(*s);
    }
}

// The order matters: the timer goes first so that it cannot cork the new clip, the flush comes
// before the write so that it discards only old samples, and the stream is uncorked once it has
// something to play.
void PulseAudioOutput::begin(Stream &stream)
{
    cancelCork(stream);
    // What is left of the clip before it goes; the new one is written in its place.
    forget(pa_stream_flush(stream.stream, nullptr, nullptr));
    stream.begun = true;
    writeMore(stream);
    if (stream.corked) {
        forget(pa_stream_cork(stream.stream, 0, nullptr, nullptr));
        stream.corked = false;
    }
    // Starts it even where the clip is shorter than the buffer the server waits to fill.
    forget(pa_stream_trigger(stream.stream, nullptr, nullptr));
}

// Sends the next part of the clip, called first by begin() and then whenever the server has room.
// Once all is written, or with no clip begun, it does nothing, so the drain is asked for once per
// clip.
void PulseAudioOutput::writeMore(Stream &stream)
{
    if (!stream.clip || !stream.begun) {
        return;
    }
    const QByteArray &samples = stream.clip->samples;
    const qsizetype left = samples.size() - stream.written;
    if (left <= 0) {
        return;
    }
    const qsizetype asked = qsizetype(pa_stream_writable_size(stream.stream));
    // A clip of 300000 bytes goes out whole; one of 3 MiB sends at least 1 MiB first and the rest
    // as asked. If the size cannot be had, the library's error value becomes -1 here: the first
    // write still goes ahead, later ones stop at the check below.
    const qsizetype n =
        std::min(left, stream.written == 0 ? std::max(asked, firstWriteBytes) : asked);
    if (n <= 0) {
        return;
    }
    // Without a free callback the library copies the samples. On failure the offset stays, so the
    // next request tries the same bytes again.
    if (pa_stream_write(stream.stream, samples.constData() + stream.written, size_t(n), nullptr, 0,
                        PA_SEEK_RELATIVE) < 0) {
        return;
    }
    stream.written += n;
    if (stream.written == samples.size()) {
        ++stream.drainsAsked;
        forget(pa_stream_drain(stream.stream, &PulseAudioOutput::streamDrained, &stream));
    }
}

void PulseAudioOutput::streamWritable(pa_stream *, size_t, void *entry)
{
    auto *s = static_cast<Stream *>(entry);
    s->owner->writeMore(*s);
}

void PulseAudioOutput::streamDrained(pa_stream *stream, int success, void *entry)
{
    auto *s = static_cast<Stream *>(entry);
    // Counted even when the drain failed, or the two counters would never meet again. If a second
    // clip is written before the first drain is answered, that answer makes 1 of 2 and is passed
    // over.
    ++s->drainsAnswered;
    // Only the drain of the clip written last counts; an earlier one may be answered early
    // because its clip was flushed away.
    if (!success || s->drainsAnswered != s->drainsAsked || s->corked || s->corkTimer) {
        return;
    }
    pa_context *context = pa_stream_get_context(stream);
    s->corkTimer =
        pa_context_rttime_new(context, pa_rtclock_now() + corkAfterDrainMs * PA_USEC_PER_MSEC,
                              &PulseAudioOutput::corkDue, s);
}

void PulseAudioOutput::corkDue(pa_mainloop_api *api, pa_time_event *event, const struct timeval *,
                               void *entry)
{
    auto *s = static_cast<Stream *>(entry);
    api->time_free(event);
    // Cleared along with the event, so that cancelCork does not free it a second time.
    s->corkTimer = nullptr;
    if (s->drainsAnswered == s->drainsAsked && !s->corked) {
        forget(pa_stream_cork(s->stream, 1, nullptr, nullptr));
        s->corked = true;
        // Lets go of the samples; the stream itself stays open for the next clip.
        s->clip.reset();
    }
}

void PulseAudioOutput::silence(Stream &stream)
{
    cancelCork(stream);
    // Dropped before the state is looked at: a stream not yet ready then finds nothing to begin,
    // and a later write request finds nothing to send.
    stream.clip.reset();
    if (pa_stream_get_state(stream.stream) != PA_STREAM_READY || stream.corked) {
        return;
    }
    forget(pa_stream_flush(stream.stream, nullptr, nullptr));
    forget(pa_stream_cork(stream.stream, 1, nullptr, nullptr));
    stream.corked = true;
}

// Does nothing without a pending timer, so it can be called at any point while the lock is held.
void PulseAudioOutput::cancelCork(Stream &stream)
{
    if (stream.corkTimer) {
        pa_threaded_mainloop_get_api(loop_)->time_free(stream.corkTimer);
        stream.corkTimer = nullptr;
    }
}

} // namespace orv
