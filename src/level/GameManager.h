#pragma once
// The hub of the gameplay scene: plays the stored level's zone, switches the control groups,
// fades the screen, types the start instructions, and runs pause, success and failure.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/scene/assets.h"
#include "platform/scene/describe.h"

namespace fd {
class Animator;
class Button;
class Canvas;
class Image;
class Text;
}  // namespace fd

namespace fd::game {

class LevelEnbalesDisables;
class Texturing;

class GameManager : public Component {
  public:
    std::vector<Ref<Object>> LevelZones;
    std::vector<Ref<Object>> PlayModeGUI;
    std::vector<Ref<Object>> CarGUI;
    std::vector<Ref<Object>> CharacterGUI;
    Ref<Object> MainCamera;
    Ref<Object> SuccessCam;
    Ref<Object> Car;
    Ref<Object> Player;
    Ref<Object> CarCamera;
    int Level = 0;
    std::shared_ptr<AudioClip> Click;
    Ref<Object> EyeCutScene;
    Ref<Object> JoyStick;
    Ref<Object> Cat;
    std::vector<std::shared_ptr<Material>> CatMat;
    Ref<Image> f_Image;
    Ref<Object> CarInButton;
    Ref<Image> StartView;
    Ref<Text> StatementText;
    Ref<Object> OkButton;
    Ref<Canvas> DrivingCanvas;
    Ref<Object> Map;
    Ref<Text> InfoText;
    Ref<Text> WinEndText;
    Ref<Object> DanceBtns;
    Ref<Button> CutSceneSkipButton;
    Ref<Animator> CutScenePanel;
    Ref<Object> Promo1;
    Ref<Object> Promo2;
    Ref<Canvas> PopupCanvas;
    Ref<Object> Instruction;
    Ref<Object> Win;
    Ref<Object> Loose;
    Ref<Object> Pause;
    Ref<Object> Info;
    Ref<Object> WinEnd;
    Ref<Object> Father;
    Ref<Object> Mother;
    Ref<Object> Son;
    Ref<Object> Daughter;
    Ref<Button> Gym_Exercise;
    Ref<Image> ExerciseFill;
    Ref<Object> NextBtn;
    Ref<Text> Dialogtext;
    Ref<Image> DialogPhoto;
    Ref<Object> DialogBox;
    Ref<Object> D_OffBtn;
    // The active zone's component, set when the scene starts.
    Ref<LevelEnbalesDisables> PlayerPosition;

    static void describe(Describe<GameManager>& d);

    void start() override;
    void onDestroy() override;

    // Opening view.
    void LetsView();
    Routine ViewRoutine();

    // Control groups.
    void GuiOn();
    void GuiOff();
    void CharacterControlsOn();
    void CharacterControlsOff();
    void CharacterControls();
    void CarControls();
    void GetInCar();

    // Fade image.
    void ImageFade();
    Routine fading();
    Routine unFading();

    // Instructions and info.
    void LevelInstructions();
    Routine Instructions();
    void StartOk();
    void LevelInfo();
    void InfoOk();

    // Per-level set-up.
    void LevelRequirement();
    void PlayerAssign();
    void LevelPositions();
    void CatTexturing();

    void Chatting();

    // End of the level.
    void LevelComplete();
    Routine LevelSuccessful();
    Routine LevelFailed();
    void ToBeContinued();
    Routine ComingSoon();

    // Panel buttons.
    void PauseMenu();
    void Resume();
    void Restart();
    void Home();
    void NextLevel();
    void HomeSuccess();
    void ButtonClick();
    void EyeBlinkCutScene(std::string statement, float time);
    void rateUs();

    // The zone of `Level`, or nullptr when the level has none.
    Object* activeZone() const;

  private:
    bool levelInRange() const;
    void activateOnlyZone(int level);
    void wakePlayerComponent();
    void showBoardingSpot();
    void setMinimapShown(bool shown);
    void setDrivingCanvas(bool enabled);
    void hideZoneWidgets();
    void setTimeScale(float scale);
    void loadScene(const char* name);
    void recordWin();

    Ref<fd::game::Texturing> texturing_;
};

}  // namespace fd::game
