#pragma once
// Something that finishes later (a scene load, a web request): progress
// from 0 to 1, a done flag, and callbacks run on the main thread when done.

#include <functional>
#include <vector>

namespace engine {

class AsyncOperation {
public:
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    void SetProgress(float progress) { progress_ = progress < 0.f ? 0.f : (progress > 1.f ? 1.f : progress); }
    // Runs the completion callbacks once; later calls do nothing.
    void Complete() {
        if (done_) return;
        progress_ = 1.f;
        done_ = true;
        auto callbacks = std::move(onCompleted_);
        for (auto& callback : callbacks)
            callback();
    }
    // Called at once when already done.
    void OnCompleted(std::function<void()> callback) {
        if (done_)
            callback();
        else
            onCompleted_.push_back(std::move(callback));
    }

private:
    float progress_ = 0.f;
    bool done_ = false;
    std::vector<std::function<void()>> onCompleted_;
};

} // namespace engine
