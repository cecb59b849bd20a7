/*
 * Plays named animations on numbered tracks by counting time, raising start and complete as
 * entries begin and end. SetAnimation, or AddAnimation on an empty track, begins an entry; Update
 * then advances each track, moving queued entries into place and carrying leftover time along.
 * Listeners run in the middle of this and may change tracks, so AdvanceTrack looks its track up
 * again after raising events and uses the serial to notice a takeover.
 */
#include "engine/skeleton.h"

#include <cmath>

#include "engine/check.h"
#include "engine/world.h"

namespace engine {

namespace {
// Frame times are floats; an end reached within this much counts as reached in that frame.
constexpr float TOLERANCE = 1e-6f;
}  // namespace

void SkeletonAnimation::SetAnimationLength(std::string name, float seconds) {
    for (auto& l : lengths_)
        if (l.name == name) {
            l.seconds = seconds;
            return;
        }
    lengths_.push_back({std::move(name), seconds});
}

float SkeletonAnimation::AnimationLength(std::string_view name) const {
    for (const auto& l : lengths_)
        if (l.name == name) return l.seconds;
    return defaultLength;
}

// Growing the vector can move the tracks, so a Track reference must not be used after a call that
// may reach here, event listeners included.
SkeletonAnimation::Track& SkeletonAnimation::TrackAt(int track) {
    BL_CHECK(track >= 0);
    if (tracks_.size() <= static_cast<std::size_t>(track))
        tracks_.resize(static_cast<std::size_t>(track) + 1);
    return tracks_[static_cast<std::size_t>(track)];
}

const SkeletonAnimation::Track* SkeletonAnimation::FindTrack(int track) const {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return nullptr;
    return &tracks_[static_cast<std::size_t>(track)];
}

// Start is raised last, with the state already in place, and t is not touched afterwards because a
// listener may grow tracks_. The serial is left to callers: changes by game code raise it, queue
// advances do not.
void SkeletonAnimation::Begin(int track, TrackEntry entry) {
    Track& t = TrackAt(track);
    t.current = std::move(entry);
    t.current.time = 0.0f;
    t.playing = true;
    t.idle = 0.0f;
    const std::string name = t.current.name;  // a listener may replace the entry
    start.Invoke(track, name);
}

void SkeletonAnimation::SetAnimation(int track, std::string_view name, bool loop) {
    Track& t = TrackAt(track);
    ++t.serial;
    t.queue.clear();
    TrackEntry e;
    e.name = std::string(name);
    e.loop = loop;
    // Fixed here: a later SetAnimationLength does not alter entries already playing or queued.
    e.duration = AnimationLength(name);
    Begin(track, std::move(e));
}

void SkeletonAnimation::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    Track& t = TrackAt(track);
    TrackEntry e;
    e.name = std::string(name);
    e.loop = loop;
    e.delay = std::max(0.0f, delay);
    e.duration = AnimationLength(name);
    if (!t.playing && t.queue.empty() && e.delay <= 0.0f) {
        ++t.serial;
        Begin(track, std::move(e));
        return;
    }
    t.queue.push_back(std::move(e));
}

void SkeletonAnimation::ClearTrack(int track) {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return;
    Track& t = tracks_[static_cast<std::size_t>(track)];
    ++t.serial;
    t.playing = false;
    t.queue.clear();
    t.idle = 0.0f;
}

void SkeletonAnimation::ClearTracks() {
    for (std::size_t i = 0; i < tracks_.size(); ++i) ClearTrack(static_cast<int>(i));
}

const SkeletonAnimation::TrackEntry* SkeletonAnimation::Current(int track) const {
    const Track* t = FindTrack(track);
    return t && t->playing ? &t->current : nullptr;
}

// The reference points into the track, so it lasts until the entry is replaced or the tracks move;
// copy the name to keep it.
const std::string& SkeletonAnimation::CurrentAnimation(int track) const {
    static const std::string none;
    const TrackEntry* e = Current(track);
    return e ? e->name : none;
}

// The stored time keeps growing, so a finished one-shot is held at its duration: 1.4 s into a 1 s
// animation gives 1, or 0.4 when looping.
float SkeletonAnimation::AnimationTime(int track) const {
    const TrackEntry* e = Current(track);
    if (e == nullptr || e->duration <= 0.0f) return 0.0f;
    if (e->loop) {
        const float t = std::fmod(e->time, e->duration);
        return t + TOLERANCE >= e->duration ? 0.0f : t;  // a cycle end reached counts as 0
    }
    return std::min(e->time, e->duration);
}

std::size_t SkeletonAnimation::QueuedCount(int track) const {
    const Track* t = FindTrack(track);
    return t ? t->queue.size() : 0;
}

void SkeletonAnimation::Update() {
    Advance(world().deltaTime() * timeScale);
}

void SkeletonAnimation::Advance(float seconds) {
    for (std::size_t i = 0; i < tracks_.size(); ++i) AdvanceTrack(static_cast<int>(i), seconds);
}

// The pass limit ends a step in which listeners keep queuing entries of no length.
void SkeletonAnimation::AdvanceTrack(int track, float seconds) {
    const auto index = static_cast<std::size_t>(track);
    const std::uint64_t serial = tracks_[index].serial;
    float step = seconds;
    // Each pass either uses up the step or hands the rest to the next queued entry.
    for (int guard = 0; guard < 64; ++guard) {
        Track& t = tracks_[index];
        if (!t.playing) {
            if (t.queue.empty()) return;
            t.idle += step;
            step = 0.0f;
            if (t.idle + TOLERANCE < t.queue.front().delay) return;
            step = t.idle - t.queue.front().delay;
        } else {
            TrackEntry& e = t.current;
            const float before = e.time;
            e.time += step;
            step = 0.0f;
            int ends = 0;
            if (e.duration > 0.0f) {
                if (e.loop) {
                    // Counts the cycle ends crossed in this step. With a duration of 0.5, going
                    // from 0.4 to 1.1 gives floor(2.2) - floor(0.8) = 2, so complete is raised
                    // twice.
                    ends = static_cast<int>(std::floor((e.time + TOLERANCE) / e.duration)) -
                           static_cast<int>(std::floor((before + TOLERANCE) / e.duration));
                } else if (before + TOLERANCE < e.duration && e.time + TOLERANCE >= e.duration) {
                    ends = 1;
                }
            }
            const std::string name = e.name;
            for (int k = 0; k < ends; ++k) {
                complete.Invoke(track, name);
                if (tracks_[index].serial != serial) return;  // a listener took over the track
            }
            Track& now = tracks_[index];
            if (now.queue.empty()) return;
            const float startAt = now.current.duration + now.queue.front().delay;
            if (now.current.time + TOLERANCE < startAt) return;
            // For duration 1, delay 0.2 and time 1.25, startAt is 1.2 and 0.05 s passes to the
            // next entry.
            step = std::max(0.0f, now.current.time - startAt);
        }
        Track& t2 = tracks_[index];
        TrackEntry next = std::move(t2.queue.front());
        t2.queue.erase(t2.queue.begin());
        Begin(track, std::move(next));
        // If a start listener replaced the animation, the rest of this step is not applied to the
        // new one.
        if (tracks_[index].serial != serial) return;
    }
}

}  // namespace engine
