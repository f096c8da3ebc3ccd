#include "engine/audio/openal/OpenAlDevice.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <AL/al.h>
#include <AL/alc.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

#include "engine/audio/Mixer.h"
#include "engine/audio/Sound.h"

namespace engine::audio {
namespace {

ALCdevice* AsDevice(void* p) {
    return static_cast<ALCdevice*>(p);
}
ALCcontext* AsContext(void* p) {
    return static_cast<ALCcontext*>(p);
}

// Opens the default output. On a machine without sound the sound libraries below OpenAL
// explain at length on stderr why nothing opened; the caller says it in one line instead.
ALCdevice* OpenQuietly() {
#ifdef __EMSCRIPTEN__
    return alcOpenDevice(nullptr);
#else
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    const int devNull = ::open("/dev/null", O_WRONLY);
    if (saved >= 0 && devNull >= 0) ::dup2(devNull, STDERR_FILENO);
    ALCdevice* device = alcOpenDevice(nullptr);
    if (saved >= 0) {
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);
    }
    if (devNull >= 0) ::close(devNull);
    return device;
#endif
}

}  // namespace

std::unique_ptr<OpenAlDevice> OpenAlDevice::Open(std::string& error) {
    ALCdevice* device = OpenQuietly();
    if (!device) {
        error = "no sound output could be opened";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        error = "the sound output would not start";
        return nullptr;
    }
    std::unique_ptr<OpenAlDevice> self(new OpenAlDevice());
    self->device_ = device;
    self->context_ = context;
    alGetError();
    alGenSources(1, &self->source_);
    alGenBuffers(kBuffers, self->buffers_);
    if (alGetError() != AL_NO_ERROR) {
        error = "the sound output has no room for a stream";
        return nullptr;  // the destructor releases what was made
    }
    alSourcef(self->source_, AL_GAIN, 1.0f);
    self->mix_.resize(kBufferSamples);
    self->pcm_.resize(kBufferSamples);
    return self;
}

OpenAlDevice::~OpenAlDevice() {
    if (context_) {
        alSourceStop(source_);
        alSourcei(source_, AL_BUFFER, 0);
        alDeleteSources(1, &source_);
        alDeleteBuffers(kBuffers, buffers_);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(AsContext(context_));
    }
    if (device_) alcCloseDevice(AsDevice(device_));
}

void OpenAlDevice::Fill(Mixer& mixer, unsigned buffer) {
    mixer.Mix(mix_.data(), kBufferSamples);
    for (int i = 0; i < kBufferSamples; ++i) {
        pcm_[i] = static_cast<short>(std::lrint(std::clamp(mix_[i], -1.0f, 1.0f) * 32767.0f));
    }
    alBufferData(buffer, AL_FORMAT_MONO16, pcm_.data(), kBufferSamples * static_cast<ALsizei>(sizeof(short)),
                 kSampleRate);
    alSourceQueueBuffers(source_, 1, &buffer);
}

void OpenAlDevice::Pump(Mixer& mixer, double /*untilSeconds*/) {
    if (suspended_) return;
    if (!primed_) {
        for (unsigned buffer : buffers_) Fill(mixer, buffer);
        alSourcePlay(source_);
        primed_ = true;
        return;
    }
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source_, 1, &buffer);
        Fill(mixer, buffer);
    }
    ALint state = 0;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) {
        // The queue ran dry during a long frame: it is full again, go on.
        ++underruns_;
        alSourcePlay(source_);
    }
}

void OpenAlDevice::Flush() {
    if (!primed_) return;
    // A stopped source counts every buffer as processed: unqueue them all.
    alSourceStop(source_);
    ALint queued = 0;
    alGetSourcei(source_, AL_BUFFERS_QUEUED, &queued);
    ALuint done[kBuffers];
    if (queued > 0) alSourceUnqueueBuffers(source_, std::min<ALint>(queued, kBuffers), done);
    primed_ = false;
}

// In a browser OpenAL plays through the page's audio context, which the browser keeps
// suspended until a touch or click; suspending it too while the page is hidden saves power.
void OpenAlDevice::Suspend() {
    if (suspended_) return;
    suspended_ = true;
    alSourcePause(source_);
#ifdef __EMSCRIPTEN__
    EM_ASM({
        if (typeof AL != 'undefined' && AL.currentCtx && AL.currentCtx.audioCtx)
            AL.currentCtx.audioCtx.suspend();
    });
#endif
}

void OpenAlDevice::Resume() {
#ifdef __EMSCRIPTEN__
    // Called from the first touch or click as well: the one moment a browser lets sound start.
    EM_ASM({
        if (typeof AL != 'undefined' && AL.currentCtx && AL.currentCtx.audioCtx)
            AL.currentCtx.audioCtx.resume();
    });
#endif
    if (!suspended_) return;
    suspended_ = false;
    if (primed_) alSourcePlay(source_);
}

}  // namespace engine::audio
