#pragma once
// The screen's sleep time-out as the game asks for it; the windowed runner keeps the display
// awake while it is kNeverSleep.
namespace fd {

class Screen {
  public:
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;

    int sleepTimeout() const { return sleepTimeout_; }
    void setSleepTimeout(int value) { sleepTimeout_ = value; }

  private:
    int sleepTimeout_ = kSystemSetting;
};

}  // namespace fd
