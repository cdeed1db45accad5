#pragma once

namespace rt {
class Log;
class Resources;
}  // namespace rt

namespace game {

/// The run's resources and log for the data tables' static entry points that are called where
/// no run is at hand (`UiTexts::Get`, the path-only `TsvTable::Load`, an `AtlasSprite` made
/// without one). The app and the test harness bind them once per run; `resetStatics` clears
/// them, so one run's resources are never read by the next. Code that has the run passes it.
class DataSource {
  public:
    static void Bind(rt::Resources* resources, rt::Log* log);
    /// nullptr while no run is bound.
    static rt::Resources* resources() { return resources_; }
    /// nullptr while no run is bound.
    static rt::Log* log() { return log_; }
    static void resetStatics();

  private:
    static rt::Resources* resources_;
    static rt::Log* log_;
};

}  // namespace game
