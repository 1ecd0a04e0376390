#pragma once
// Quitting the app: the game asks, the runners end their loop when they see it.
namespace fd {

class AppControl {
  public:
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

  private:
    bool quitRequested_ = false;
};

}  // namespace fd
