/*
 * Plays sound items and AudioSource components through a bounded pool of OpenAL voices. A start
 * gets a buffer from BufferFor and a voice from AcquireVoice, fills in the voice and hands both to
 * StartVoice; ReleaseVoice returns the voice to the pool. OnFrameEnd keeps running voices in step
 * with the listener and their owners, then frees finished ones. Outputs other than a sound device
 * use a loopback mixer, from which Render pulls the mix and passes it to WriteRendered. The
 * private helpers that touch OpenAL rely on their caller having called MakeCurrent.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/QuietDeviceOpen.h"
#include "engine/audio/SoundItem.h"
#include "engine/audio/SoundToolkit.h"
#include "engine/audio/WaveFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <unordered_map>

namespace engine {
namespace {

// Starts at 1 because 0 marks a free voice and a source that holds none.
std::atomic<unsigned> g_nextVoiceId{1};

// OpenAL ramps a changed gain over one rendered block: blocks of 5 ms make
// a mute or a volume change quick to the ear yet free of clicks.
constexpr std::size_t RENDER_CHUNK_FRAMES = 240;
// SyncSource clamps an AudioSource's pitch to this range. The floor keeps zero and negative values
// away from AL_PITCH, which must be positive.
constexpr float MIN_PITCH = 0.05f;
constexpr float MAX_PITCH = 4.f;

// Peaks above the knee are rounded off towards full scale rather than cut:
// several loud sounds at once stay listening, not crackling.
constexpr float KNEE = 0.9f;
float SoftKnee(float x) {
    const float a = std::fabs(x);
    if (a <= KNEE) return x;
    // The curve leaves the knee with slope 1, so there is no audible corner, and approaches 1
    // without passing it: 1.0 becomes about 0.976 and 1.2 about 0.9995.
    const float over = KNEE + (1.f - KNEE) * std::tanh((a - KNEE) / (1.f - KNEE));
    return x < 0.f ? -over : over;
}

// The camera the player looks through: the main camera, else the screen
// camera with the largest viewport (a mirror's inset loses to the view
// behind it), the one drawn last among equals. A camera drawing into a
// texture (the minimap) is never it.
const Camera* ScreenCamera() {
    if (const Camera* main = Camera::Main(); main && !main->targetTexture) return main;
    const Camera* best = nullptr;
    float bestArea = 0.f;
    for (const Camera* camera : Camera::AllCameras()) {
        if (camera->targetTexture) continue;
        const float area = camera->rect.width * camera->rect.height;
        if (!best || area >= bestArea) {
            best = camera;
            bestArea = area;
        }
    }
    return best;
}

const char* OutputName(eAudioOutput output) {
    switch (output) {
    case eAudioOutput::Device:
        return "sound device";
    case eAudioOutput::Null:
        return "silent mix";
    case eAudioOutput::WaveFile:
        return "wave file";
    case eAudioOutput::Memory:
        return "memory capture";
    case eAudioOutput::None:
        return "none";
    }
    return "?";
}

} // namespace

struct AudioSystem::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    bool floatBuffers = false;
    bool spatializeControl = false;
    std::ofstream wave;
    std::string wavePath;
    // Frames written so far, and below it the count at the last header refresh; their difference
    // tells WriteRendered when the next refresh is due.
    std::size_t waveFrames = 0;
    std::size_t waveFramesAtHeader = 0;
    struct CachedBuffer {
        // Weak, so the cache does not keep a clip's samples alive; an expired entry is what
        // BufferFor looks for when it clears out old buffers.
        std::weak_ptr<const AudioClip> clip;
        ALuint buffer = 0;
    };
    std::unordered_map<std::uint64_t, CachedBuffer> buffers;
};

// One slot of the pool. The OpenAL source stays with the slot for as long as the pool lives, while
// the other fields describe the current sound and go back to these defaults in ReleaseVoice.
struct AudioSystem::Voice {
    unsigned id = 0; // 0 while free
    ALuint source = 0;
    std::shared_ptr<const AudioClip> clip;
    bool isItem = false;
    std::string item;
    std::string category;
    bool loop = false;
    // Set only for voices started by an AudioSource. On a busy voice that is not an item, an empty
    // reference means the component is gone, and ReapFinished frees the voice.
    Ref<AudioSource> owner;
    bool positional = false;
    Vector3 position{0, 0, 0};
    float blend = 1.f;
    float minDistance = 1.f;
    float maxDistance = 500.f;
    float gain = 1.f;
    float pitch = 1.f;
    bool paused = false;
    // Start sequence number; the lowest one is the oldest sound when AcquireVoice has to take a
    // voice away.
    std::uint64_t order = 0;
};

AudioSystem::AudioSystem(const AudioConfig& config) {
    Open(config);
}

AudioSystem::~AudioSystem() {
    Close();
}

AudioSystem* AudioSystem::Current() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->GetSystem<AudioSystem>() : nullptr;
}

void AudioSystem::Open(const AudioConfig& config) {
    sampleRate_ = std::clamp(config.sampleRate, 8000, AudioClip::MAX_SAMPLE_RATE);
    maxVoices_ = std::max(1, config.maxVoices);
    if (config.output == eAudioOutput::None) return;

    auto device = std::make_unique<Device>();
    eAudioOutput output = config.output;
    if (output == eAudioOutput::Device) {
        const QuietDeviceOpen quiet;
        device->device = alcOpenDevice(nullptr);
        if (device->device) {
            const ALCint attributes[] = {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};
            device->context = alcCreateContext(device->device, attributes);
            if (!device->context) {
                alcCloseDevice(device->device);
                device->device = nullptr;
            }
        }
        if (!device->context) {
            Log::Warning("audio: no sound device could be opened; the game runs on without sound output");
            // Changing the output here sends control into the loopback branch below, so voices
            // still advance and finish as usual although nothing is heard. A wave file that cannot
            // be opened takes the same way out.
            output = eAudioOutput::Null;
        }
    }
    if (output == eAudioOutput::WaveFile) {
        device->wave.open(config.waveFile, std::ios::binary | std::ios::trunc);
        if (!device->wave) {
            Log::Error("audio: cannot write the mix to \"", config.waveFile, "\"; the mix goes unheard");
            output = eAudioOutput::Null;
        } else {
            device->wavePath = config.waveFile;
            // Holds the header's place with a frame count of 0. Samples are appended after it, and
            // the count is filled in later by seeking back to the start.
            device->wave << WaveFile::PcmHeader(0, 2, sampleRate_);
        }
    }
    if (output != eAudioOutput::Device) {
        // Rendered on demand on this thread: no sound card, no timing jitter.
        device->loopback = true;
        device->device = alcLoopbackOpenDeviceSOFT(nullptr);
        const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                     ALC_FLOAT_SOFT, ALC_FREQUENCY, sampleRate_, ALC_HRTF_SOFT, ALC_FALSE,
                                     // OpenAL's limiter looks ahead and so
                                     // delays the mix; Render rounds peaks off
                                     // itself and keeps every sound on time.
                                     ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE, 0};
        // A context is created only if the device can render stereo float at this rate, the layout
        // that Render's scratch buffer expects. If either step fails the context stays null and
        // the check below gives up.
        if (device->device &&
            alcIsRenderFormatSupportedSOFT(device->device, sampleRate_, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
            device->context = alcCreateContext(device->device, attributes);
        }
        if (!device->context) {
            if (device->device) alcCloseDevice(device->device);
            Log::Error("audio: OpenAL could not start a mixer; every sound is skipped");
            return;
        }
    }
    // The extension queries and alDistanceModel act on the current context, so this has to come
    // before them.
    alcMakeContextCurrent(device->context);
    device->floatBuffers = alIsExtensionPresent("AL_EXT_FLOAT32") == AL_TRUE;
    device->spatializeControl = alIsExtensionPresent("AL_SOFT_source_spatialize") == AL_TRUE;
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    // Stored only once everything has succeeded. After an earlier return device_ is still null,
    // MakeCurrent answers false and the public calls do nothing. ApplyMute goes through
    // MakeCurrent too, so it must follow this line.
    device_ = std::move(device);
    output_ = output;
    ApplyMute();
    Log::Info("audio: output is the ", OutputName(output_), " at ", sampleRate_, " Hz");
}

// Tears down in order of dependence: sources first, since OpenAL refuses to delete a buffer still
// attached to one, then buffers, then the context, then the device. A second call returns at once
// because device_ is null by then.
void AudioSystem::Close() {
    if (!device_) return;
    MakeCurrent();
    for (auto& voice : voices_) {
        // Clears the owner's id so that a source outliving the system does not keep the number of
        // a voice that no longer exists.
        if (voice->owner) voice->owner->voice_ = 0;
        alSourceStop(voice->source);
        alSourcei(voice->source, AL_BUFFER, 0);
        alDeleteSources(1, &voice->source);
    }
    voices_.clear();
    for (auto& [id, cached] : device_->buffers)
        alDeleteBuffers(1, &cached.buffer);
    device_->buffers.clear();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(device_->context);
    alcCloseDevice(device_->device);
    if (device_->wave.is_open()) {
        // Writes the final frame count over the header at the start of the file. The stream is
        // tested after closing, so that a failed flush is reported as well.
        device_->wave.seekp(0);
        device_->wave << WaveFile::PcmHeader(device_->waveFrames, 2, sampleRate_);
        device_->wave.close();
        if (!device_->wave) Log::Error("audio: writing the mix to \"", device_->wavePath, "\" failed");
    }
    device_.reset();
    output_ = eAudioOutput::None;
}

// Returns false when no mixer is open, which callers use as their early exit. Otherwise it makes
// this system's context current if another one, or none, is.
bool AudioSystem::MakeCurrent() const {
    if (!device_) return false;
    if (alcGetCurrentContext() != device_->context) alcMakeContextCurrent(device_->context);
    return true;
}

// Returns the OpenAL buffer for a clip, uploading it on first use, or 0 on failure. Entries are
// keyed by clip id, so two clips with the same name get separate buffers. Expired entries are
// swept only on a miss, which keeps repeated plays of a loaded clip cheap.
unsigned AudioSystem::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    auto found = device_->buffers.find(clip->Id());
    if (found != device_->buffers.end()) return found->second.buffer;

    // Clips nobody holds any more have no voice playing them either.
    for (auto it = device_->buffers.begin(); it != device_->buffers.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.buffer);
            it = device_->buffers.erase(it);
        } else {
            ++it;
        }
    }

    // Clears any error left by earlier calls, so that the check after the upload reports only this
    // clip's failure.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const auto& samples = clip->Samples();
    const bool stereo = clip->Channels() == 2;
    if (device_->floatBuffers) {
        alBufferData(buffer, stereo ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32, samples.data(),
                     static_cast<ALsizei>(samples.size() * sizeof(float)), clip->SampleRate());
    } else {
        std::vector<std::int16_t> pcm(samples.size());
        for (std::size_t i = 0; i < samples.size(); ++i)
            pcm[i] = WaveFile::ToPcm16(samples[i]);
        alBufferData(buffer, stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                     static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip->SampleRate());
    }
    if (alGetError() != AL_NO_ERROR) {
        Log::Error("audio: clip \"", clip->Name(), "\" could not be loaded into the mixer");
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    device_->buffers[clip->Id()] = {clip, buffer};
    return buffer;
}

// Tries a free voice first, then a new one while the pool is below maxVoices_, then one taken from
// an item. The returned voice still has id 0; it counts as busy only after StartVoice. Voices
// owned by AudioSource components are never taken, and null means that the sound is skipped.
AudioSystem::Voice* AudioSystem::AcquireVoice(bool mayStealItems) {
    for (auto& voice : voices_)
        if (voice->id == 0) return voice.get();
    if (static_cast<int>(voices_.size()) < maxVoices_) {
        alGetError();
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() == AL_NO_ERROR) {
            // Every voice is placed relative to the listener by hand, which
            // also turns the world's left-handed axes into OpenAL's.
            alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
            auto voice = std::make_unique<Voice>();
            voice->source = source;
            voices_.push_back(std::move(voice));
            return voices_.back().get();
        }
    }
    if (mayStealItems) {
        // The oldest one-shot item is the least missed; a loop only if
        // nothing else can give way.
        Voice* oldest = nullptr;
        // The first pass ignores loops and the second admits them. With a loop of order 3 and
        // one-shots of orders 7 and 9, the voice of order 7 goes; with only loops of orders 3 and
        // 5, the second pass picks 3.
        for (int pass = 0; pass < 2 && !oldest; ++pass) {
            for (auto& voice : voices_) {
                if (!voice->isItem || (pass == 0 && voice->loop)) continue;
                if (!oldest || voice->order < oldest->order) oldest = voice.get();
            }
        }
        if (oldest) {
            ReleaseVoice(*oldest);
            return oldest;
        }
    }
    // Logged once and then held back by the flag, since a full pool would otherwise repeat the
    // warning for each skipped sound.
    if (!warnedFull_) {
        Log::Warning("audio: all ", maxVoices_, " voices are busy; a sound was skipped");
        warnedFull_ = true;
    }
    return nullptr;
}

// Stops the source before detaching its buffer, because OpenAL rejects a buffer change on a
// playing or paused source. Detaching also lets BufferFor delete the buffer once the clip has
// expired.
void AudioSystem::ReleaseVoice(Voice& voice) {
    alSourceStop(voice.source);
    alSourcei(voice.source, AL_BUFFER, 0);
    // The owner's id is cleared only if it still names this voice, so a newer voice held by the
    // same source is left alone. This must happen before the reset below wipes both the id and the
    // owner.
    if (AudioSource* owner = voice.owner.Get(); owner && owner->voice_ == voice.id) owner->voice_ = 0;
    const ALuint source = voice.source;
    voice = Voice{};
    voice.source = source;
}

AudioSystem::Voice* AudioSystem::FindVoice(unsigned id) {
    if (id == 0) return nullptr;
    for (auto& voice : voices_)
        if (voice->id == id) return voice.get();
    return nullptr;
}

const AudioSystem::Voice* AudioSystem::FindVoice(unsigned id) const {
    return const_cast<AudioSystem*>(this)->FindVoice(id);
}

// Expects the caller to have filled in gain, pitch, loop and placement. A fresh id is given at
// each start, so an id remembered from an earlier sound in this slot no longer finds it.
void AudioSystem::StartVoice(Voice& voice, unsigned buffer) {
    voice.id = g_nextVoiceId.fetch_add(1);
    voice.order = ++startCounter_;
    alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(voice.source, AL_LOOPING, voice.loop ? AL_TRUE : AL_FALSE);
    alSourcef(voice.source, AL_GAIN, voice.gain);
    alSourcef(voice.source, AL_PITCH, voice.pitch);
    // Placed before playing starts, so that the first rendered block is already heard from the
    // right direction and distance.
    ApplyPlacement(voice);
    alSourceRewind(voice.source);
    alSourcePlay(voice.source);
}

void AudioSystem::ApplyPlacement(Voice& voice) {
    const bool spatial = voice.positional && voice.blend > 0.f;
    if (spatial) {
        // Turns the world position into the listener's frame and scales it by the blend. For an
        // unrotated listener at the origin, a sound at (0, 0, 10) with blend 0.5 becomes (0, 0, 5)
        // and is sent as (0, 0, -5), straight ahead in OpenAL. With a minimum distance of 1 its
        // gain is then 1/5 rather than 1/10.
        const Vector3 local =
            glm::inverse(listenerRotation_) * (voice.position - listenerPosition_) * voice.blend;
        // The floor keeps the reference distance above zero, and the maximum below is raised to at
        // least this value so that the clamped range is never inverted.
        const float minDistance = std::max(0.01f, voice.minDistance);
        alSource3f(voice.source, AL_POSITION, local.x, local.y, -local.z);
        alSourcef(voice.source, AL_REFERENCE_DISTANCE, minDistance);
        alSourcef(voice.source, AL_MAX_DISTANCE, std::max(minDistance, voice.maxDistance));
        alSourcef(voice.source, AL_ROLLOFF_FACTOR, 1.f);
    } else {
        // Voices are reused, so a flat sound must undo the placement of a 3D sound played before
        // it; zero rolloff turns distance attenuation off.
        alSource3f(voice.source, AL_POSITION, 0.f, 0.f, 0.f);
        alSourcef(voice.source, AL_ROLLOFF_FACTOR, 0.f);
    }
    // By default OpenAL Soft places only mono sounds in space. Setting this explicitly makes a
    // stereo clip positional when asked for, and leaves a flat mono one unpanned.
    if (device_->spatializeControl)
        alSourcei(voice.source, AL_SOURCE_SPATIALIZE_SOFT, spatial ? AL_TRUE : AL_FALSE);
}

// Returns true only if a voice was started; a null clip in the list, a failed upload or a full
// pool gives false. The buffer is fetched before the voice, so a clip that cannot be loaded does
// not cost another sound its voice.
bool AudioSystem::PlayItem(const SoundItem& item, float volume, const Vector3* position) {
    if (!MakeCurrent() || item.clips.empty()) return false;
    const auto& clip =
        item.clips[static_cast<std::size_t>(Random::Range(0, static_cast<int>(item.clips.size())))];
    if (!clip) return false;
    const unsigned buffer = BufferFor(clip);
    if (!buffer) return false;
    Voice* voice = AcquireVoice(true);
    if (!voice) return false;
    voice->clip = clip;
    voice->isItem = true;
    voice->item = item.name;
    voice->category = item.category;
    voice->loop = item.loop;
    voice->gain = Math::Clamp01(volume);
    voice->pitch = 1.f;
    // A 3D item played without a position falls back to flat sound.
    voice->positional = item.placement == eSoundPlacement::ThreeD && position != nullptr;
    if (position) voice->position = *position;
    voice->blend = 1.f;
    voice->minDistance = item.minDistance;
    voice->maxDistance = item.maxDistance;
    StartVoice(*voice, buffer);
    return true;
}

// Matches the whole name, either against the category or against the item. Voices of AudioSource
// components are passed over even when they play the same clip.
void AudioSystem::StopWhere(bool byCategory, const std::string& name) {
    if (!MakeCurrent()) return;
    for (auto& voice : voices_) {
        if (voice->id == 0 || !voice->isItem) continue;
        if ((byCategory ? voice->category : voice->item) == name) ReleaseVoice(*voice);
    }
}

void AudioSystem::StopAllItems() {
    if (!MakeCurrent()) return;
    for (auto& voice : voices_)
        if (voice->id != 0 && voice->isItem) ReleaseVoice(*voice);
}

bool AudioSystem::ItemPlaying(bool byCategory, const std::string& name) const {
    if (!MakeCurrent()) return false;
    for (const auto& voice : voices_) {
        if (voice->id == 0 || !voice->isItem) continue;
        if ((byCategory ? voice->category : voice->item) != name) continue;
        ALint state = AL_STOPPED;
        // Asks OpenAL rather than trusting the id: a sound that has ended keeps its voice until
        // ReapFinished runs at the end of the frame.
        alGetSourcei(voice->source, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) return true;
    }
    return false;
}

void AudioSystem::ApplyMute() {
    if (!MakeCurrent()) return;
    // Mutes through the listener's gain, so voices keep their own gain and go on playing silently;
    // unmuting picks them up where they have got to.
    alListenerf(AL_GAIN, SoundToolkit::IsMuted() ? 0.f : 1.f);
}

void AudioSystem::SourcePlay(AudioSource& source) {
    if (!MakeCurrent()) return;
    // The old voice goes first, so a restart can reuse its slot even when the pool is full. This
    // also means that playing with no clip set silences the source.
    if (Voice* old = FindVoice(source.voice_)) ReleaseVoice(*old);
    source.voice_ = 0;
    if (!source.clip) return;
    const unsigned buffer = BufferFor(source.clip);
    if (!buffer) return;
    Voice* voice = AcquireVoice(true);
    if (!voice) return;
    // The owner has to be set before SyncSource, which reads everything through it. The id is
    // copied back last because StartVoice is what assigns it.
    voice->owner = Ref<AudioSource>(&source);
    voice->clip = source.clip;
    SyncSource(*voice);
    StartVoice(*voice, buffer);
    source.voice_ = voice->id;
}

void AudioSystem::SourceStop(AudioSource& source) {
    if (!MakeCurrent()) return;
    if (Voice* voice = FindVoice(source.voice_)) ReleaseVoice(*voice);
    source.voice_ = 0;
}

void AudioSystem::SourcePause(AudioSource& source, bool paused) {
    if (!MakeCurrent()) return;
    Voice* voice = FindVoice(source.voice_);
    // Returning when nothing changes matters for UnPause: alSourcePlay on a source that is already
    // playing would restart it from the beginning.
    if (!voice || voice->paused == paused) return;
    voice->paused = paused;
    if (paused)
        alSourcePause(voice->source);
    else
        alSourcePlay(voice->source);
}

bool AudioSystem::SourcePlaying(const AudioSource& source) const {
    if (!MakeCurrent()) return false;
    const Voice* voice = FindVoice(source.voice_);
    if (!voice) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(voice->source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

bool AudioSystem::SourcePaused(const AudioSource& source) const {
    const Voice* voice = FindVoice(source.voice_);
    return voice && voice->paused;
}

// Copies the component's fields into the voice, clamping volume and blend to 0..1. It touches no
// OpenAL state; the caller passes the values on, through StartVoice at the start and OnFrameEnd
// afterwards.
void AudioSystem::SyncSource(Voice& voice) {
    const AudioSource* source = voice.owner.Get();
    if (!source) return;
    voice.gain = Math::Clamp01(source->volume);
    voice.pitch = std::clamp(source->pitch, MIN_PITCH, MAX_PITCH);
    voice.loop = source->loop;
    voice.blend = Math::Clamp01(source->spatialBlend);
    voice.positional = voice.blend > 0.f;
    voice.minDistance = source->minDistance;
    voice.maxDistance = source->maxDistance;
    voice.position = source->GetTransform().Position();
}

void AudioSystem::UpdateListener() {
    // A scene that places no listener hears through its camera, as the
    // player sees; only a scene without either hears from the origin.
    const Transform* ears = nullptr;
    if (AudioListener* listener = AudioListener::Active())
        ears = &listener->GetTransform();
    else if (const Camera* camera = ScreenCamera())
        ears = &camera->GetTransform();
    listenerPosition_ = ears ? ears->Position() : Vector3(0, 0, 0);
    listenerRotation_ = ears ? ears->Rotation() : Quaternion(1, 0, 0, 0);
}

// Frees voices whose sound has ended or whose AudioSource has gone. Paused voices are kept, and a
// looping one does not reach the stopped state by itself, so it stays until something releases it.
void AudioSystem::ReapFinished() {
    for (auto& voice : voices_) {
        if (voice->id == 0) continue;
        if (!voice->isItem && !voice->owner) {
            ReleaseVoice(*voice);
            continue;
        }
        if (voice->paused) continue;
        ALint state = AL_STOPPED;
        alGetSourcei(voice->source, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED) ReleaseVoice(*voice);
    }
}

int AudioSystem::ActiveVoiceCount() const {
    int n = 0;
    for (const auto& voice : voices_)
        if (voice->id != 0) ++n;
    return n;
}

// The listener is updated first because ApplyPlacement works from its position and rotation.
// Rendering comes after all voice changes so that the mix includes them, and reaping comes last so
// that sounds ending within this mix free their voices at once.
void AudioSystem::OnFrameEnd() {
    if (!MakeCurrent()) return;
    UpdateListener();
    for (auto& voice : voices_) {
        if (voice->id == 0) continue;
        if (!voice->isItem) {
            if (!voice->owner) continue;
            SyncSource(*voice);
            alSourcef(voice->source, AL_GAIN, voice->gain);
            alSourcef(voice->source, AL_PITCH, voice->pitch);
            alSourcei(voice->source, AL_LOOPING, voice->loop ? AL_TRUE : AL_FALSE);
        }
        ApplyPlacement(*voice);
    }
    ApplyMute();
    if (device_->loopback) {
        // Unscaled time keeps the rendered sound at its normal length when the game is slowed or
        // paused.
        Engine* engine = Engine::TryCurrent();
        if (engine) Render(engine->TimeData().unscaledDeltaTime);
    }
    ReapFinished();
}

// Does nothing on a real device, which pulls its own sound. The negated comparison turns away NaN
// as well as zero and negative times.
void AudioSystem::Render(double seconds) {
    if (!MakeCurrent() || !device_->loopback || !(seconds > 0.0)) return;
    // Carries the fraction of a frame over to the next call so that the length does not drift. At
    // 44100 Hz, 0.0125 s is 551.25 frames: 551 are rendered and 0.25 is kept, which yields an
    // extra frame on the fourth such call.
    pendingFrames_ += seconds * sampleRate_;
    auto frames = static_cast<std::size_t>(pendingFrames_);
    pendingFrames_ -= static_cast<double>(frames);
    scratch_.resize(RENDER_CHUNK_FRAMES * 2);
    while (frames > 0) {
        // Splits the request into short blocks, for example 551 frames into 240, 240 and 71. Only
        // the n * 2 samples just rendered are shaped and written, as the rest of the scratch
        // buffer is left from the block before.
        const std::size_t n = std::min(frames, RENDER_CHUNK_FRAMES);
        alcRenderSamplesSOFT(device_->device, scratch_.data(), static_cast<ALCsizei>(n));
        for (std::size_t i = 0; i < n * 2; ++i)
            scratch_[i] = SoftKnee(scratch_[i]);
        WriteRendered(scratch_.data(), n);
        frames -= n;
    }
}

// Appends stereo frames to the capture or to the wave file. For the silent mix neither branch
// applies and the samples are dropped, having served only to move the voices forward.
void AudioSystem::WriteRendered(const float* samples, std::size_t frames) {
    if (output_ == eAudioOutput::Memory) {
        captured_.insert(captured_.end(), samples, samples + frames * 2);
    } else if (output_ == eAudioOutput::WaveFile && device_->wave.is_open()) {
        std::string bytes;
        // Four bytes a frame: two channels of 16 bits each.
        bytes.resize(frames * 4);
        for (std::size_t i = 0; i < frames * 2; ++i) {
            // The unsigned cast keeps the bit pattern, and the low byte goes first as WAVE
            // requires whatever the machine's byte order: -2 becomes 0xFFFE and is stored as FE
            // FF.
            const auto v = static_cast<std::uint16_t>(WaveFile::ToPcm16(samples[i]));
            bytes[2 * i] = static_cast<char>(v & 0xFF);
            bytes[2 * i + 1] = static_cast<char>(v >> 8);
        }
        device_->wave.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        device_->waveFrames += frames;
        // Keep the header about right so that a run that dies still leaves
        // a file players can open.
        if (device_->waveFrames - device_->waveFramesAtHeader >= static_cast<std::size_t>(sampleRate_)) {
            const auto end = device_->wave.tellp();
            device_->wave.seekp(0);
            device_->wave << WaveFile::PcmHeader(device_->waveFrames, 2, sampleRate_);
            device_->wave.seekp(end);
            device_->waveFramesAtHeader = device_->waveFrames;
        }
    }
}

} // namespace engine
