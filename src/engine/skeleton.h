#pragma once
// Stand-in for a skeletal-animation runtime: per numbered track, the animation playing (name,
// loop, time within it) and a queue of animations that follow it. There are no bones; renderers
// turn the names and times into simple visible motion.
//
// Durations come from this skeleton's table (SetAnimationLength), `defaultLength` (1 s) for
// names not in it. A queued animation starts `delay` seconds after the one before it ends; a
// looping animation "ends", for the queue, after its first full cycle. Time carries over, so a
// chain of queued animations keeps its total length in frames.
// The skeleton advances in its Update by the frame time × timeScale.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"

namespace engine {

class SkeletonAnimation : public Component {
  public:
    struct TrackEntry {
        std::string name;
        bool loop = false;
        float delay = 0.0f;     // queued entries: wait after the previous one ends
        float duration = 1.0f;  // one cycle
        float time = 0.0f;      // seconds since it started (not wrapped)
    };

    void SetAnimationLength(std::string name, float seconds);
    float AnimationLength(std::string_view name) const;

    /// Plays `name` on `track` at once, dropping what played or was queued there.
    void SetAnimation(int track, std::string_view name, bool loop);
    /// Queues `name` after the last animation on `track` (at once when the track is empty and
    /// delay is 0; after `delay` seconds when it is empty and delay > 0).
    void AddAnimation(int track, std::string_view name, bool loop, float delay = 0.0f);
    void ClearTrack(int track);
    void ClearTracks();

    /// The entry playing on `track`, or nullptr.
    const TrackEntry* Current(int track) const;
    /// Name of the animation playing on `track` ("" when none).
    const std::string& CurrentAnimation(int track) const;
    /// Seconds into the current animation on `track`, wrapped for looping ones (0 when none).
    float AnimationTime(int track) const;
    /// Number of entries waiting on `track`.
    std::size_t QueuedCount(int track) const;

    /// Raised with (track, name) each time an animation reaches the end of a cycle (for a
    /// looping one, at the end of every cycle).
    Event<int, const std::string&> complete;
    /// Raised with (track, name) when an animation becomes the current one on a track.
    Event<int, const std::string&> start;

    float timeScale = 1.0f;
    float defaultLength = 1.0f;

    void Update() override;
    /// Advances every track by `seconds` (Update does this with the frame time × timeScale).
    void Advance(float seconds);

  private:
    struct Track {
        bool playing = false;
        TrackEntry current;
        float idle = 0.0f;         // time spent empty while an entry waits out its delay
        std::uint64_t serial = 0;  // changes when game code replaces what plays
        std::vector<TrackEntry> queue;
    };
    struct Length {
        std::string name;
        float seconds;
    };
    Track& TrackAt(int track);
    const Track* FindTrack(int track) const;
    void Begin(int track, TrackEntry entry);
    void AdvanceTrack(int track, float seconds);

    std::vector<Track> tracks_;
    std::vector<Length> lengths_;
};

}  // namespace engine
