#pragma once
// Game time as every component reads it. Scaled time stops at time scale 0 (the pause), real
// time keeps running; inside a fixed step the frame values read as the fixed step's.

#include <cstdint>

namespace vyr {

class Time {
public:
    // Scaled seconds of this frame, or the fixed step inside FixedUpdate and physics callbacks.
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    // Real seconds of this frame, unaffected by the time scale.
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void setFixedDeltaTime(float seconds) { fixedDeltaTime_ = seconds > 1e-4f ? seconds : 1e-4f; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    // Scaled seconds since start; the fixed clock inside a fixed step.
    float time() const { return float(inFixedStep_ ? fixedTime_ : time_); }
    double timeAsDouble() const { return inFixedStep_ ? fixedTime_ : time_; }
    float fixedTime() const { return float(fixedTime_); }
    // Real seconds since start.
    float unscaledTime() const { return float(unscaledTime_); }
    double unscaledTimeAsDouble() const { return unscaledTime_; }
    float timeSinceLevelLoad() const { return float(timeAsDouble() - levelLoadTime_); }
    float realtimeSinceStartup() const { return float(unscaledTime_); }
    uint64_t frameCount() const { return frameCount_; }
    // Fixed steps run since start.
    uint64_t fixedStepCount() const { return fixedStepCount_; }
    bool inFixedStep() const { return inFixedStep_; }
    // Longest frame the simulation accepts: a longer hitch is cut so the game slows down
    // instead of running a burst of physics steps.
    float maximumDeltaTime() const { return maximumDeltaTime_; }
    void setMaximumDeltaTime(float seconds) { maximumDeltaTime_ = seconds; }
    int maxFixedStepsPerFrame() const { return maxFixedStepsPerFrame_; }
    void setMaxFixedStepsPerFrame(int steps) { maxFixedStepsPerFrame_ = steps < 1 ? 1 : steps; }

private:
    friend class World;

    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    float fixedDeltaTime_ = 0.02f;
    float timeScale_ = 1;
    float maximumDeltaTime_ = 1.0f / 3.0f;
    int maxFixedStepsPerFrame_ = 8;
    double time_ = 0;
    double fixedTime_ = 0;
    double unscaledTime_ = 0;
    double levelLoadTime_ = 0;
    double fixedAccumulator_ = 0;
    uint64_t frameCount_ = 0;
    uint64_t fixedStepCount_ = 0;
    bool inFixedStep_ = false;
};

} // namespace vyr
