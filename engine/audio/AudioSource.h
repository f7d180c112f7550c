#pragma once
// A speaker on a scene object: plays one clip at a time, 2D or from the
// object's place in the world, following the object as it moves. Fields are
// scene data; changes to them are heard from the next frame on.

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

#include <memory>

namespace engine {

class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.f; // 0..1
    float pitch = 1.f;  // playback rate, 1 = as recorded
    bool loop = false;
    bool playOnEnable = false;
    // 0 sounds flat (2D), 1 fully from the object's position (3D); in
    // between, the sound is drawn towards the listener.
    float spatialBlend = 0.f;
    float minDistance = 1.f;   // metres of full volume
    float maxDistance = 500.f; // beyond this the sound gets no quieter

    AudioSource() = default;
    ~AudioSource() override;

    // Starts the clip from the beginning (restarting it if it was playing).
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // True while the clip sounds (false when paused, stopped or finished).
    bool IsPlaying() const;
    bool IsPaused() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioSystem;
    unsigned voice_ = 0;
};

} // namespace engine
