/*
 * Computes the joint angles of blocky characters from a motion and a phase, with no stored
 * animation. motionOf() turns an animation state's name into a motion and a variant, and poseFor()
 * passes these with the phase to human() or fourLegged(). The helpers write straight into the
 * Pose, so where two set the same joint the later one wins, and their order matters. Nothing is
 * kept between calls: the same input gives the same pose.
 */
#include "platform/render/character_pose.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace fd {
namespace {

constexpr float kTau = 6.28318530718f;

// Limbs hang along -y from their pivots. A forward swing of a limb turns it about x toward +z
// (a negative angle); raising an arm out to its side turns it about z away from the body.
vec3 swing(float forwardDegrees) {
    return {-forwardDegrees, 0.0f, 0.0f};
}
vec3 raiseLeft(float degrees) {
    return {0.0f, 0.0f, -degrees};
}
vec3 raiseRight(float degrees) {
    return {0.0f, 0.0f, degrees};
}
float wave(float phase, float hertz) {
    return std::sin(kTau * hertz * phase);
}
// 0..1 through each period, for moves that play out and start again.
float cycle(float phase, float period) {
    // fmod keeps the sign of the phase, so a negative one needs the shift: -0.3 with period 1.2
    // gives -0.25, which becomes 0.75.
    float t = std::fmod(phase, period) / period;
    return t < 0 ? t + 1 : t;
}

// Body and arms share one rate, so they rise and fall together like breath; the head turns at a
// slower rate of its own.
void idle(Pose& p, float t) {
    p[Joint::Body].offset.y = 0.01f * wave(t, 0.3f);
    p[Joint::ArmL].degrees = raiseLeft(4.0f + 2.0f * wave(t, 0.3f));
    p[Joint::ArmR].degrees = raiseRight(4.0f + 2.0f * wave(t, 0.3f));
    p[Joint::Head].degrees.y = 6.0f * wave(t, 0.11f);
}

void stride(Pose& p, float t, float hertz, float legDegrees, float armDegrees, float lean,
            float bob) {
    // One sine drives all limbs. When it is 1 in a walk, the left leg is 28 degrees forward and
    // the right 28 back, while each arm goes against the leg on its side: left 22 back, right 22
    // forward.
    float s = wave(t, hertz);
    p[Joint::LegL].degrees = swing(legDegrees * s);
    p[Joint::LegR].degrees = swing(-legDegrees * s);
    p[Joint::ArmL].degrees = swing(-armDegrees * s) + raiseLeft(5.0f);
    p[Joint::ArmR].degrees = swing(armDegrees * s) + raiseRight(5.0f);
    p[Joint::Body].degrees = swing(lean);
    // Two bobs per stride: one per footfall.
    p[Joint::Body].offset.y = bob * std::abs(s);
}

// The thighs go level, and the body drops to bring the hips down to the seat.
void sit(Pose& p) {
    p[Joint::LegL].degrees = swing(90.0f);
    p[Joint::LegR].degrees = swing(90.0f);
    p[Joint::ArmL].degrees = swing(35.0f);
    p[Joint::ArmR].degrees = swing(35.0f);
    p[Joint::Body].offset.y = -0.45f;
}

void clean(Pose& p, float t) {
    p[Joint::Body].degrees = swing(18.0f);
    // The two arms turn about y with opposite signs, so the hands move in mirror image.
    p[Joint::ArmR].degrees = swing(60.0f) + vec3(0, 25.0f * wave(t, 0.8f), 0);
    p[Joint::ArmL].degrees = swing(45.0f) + vec3(0, -25.0f * wave(t, 0.8f), 0);
}

void kick(Pose& p, float t) {
    // Draw back, swing through, settle; then stand a moment before the next kick.
    float c = cycle(t, 1.2f);
    // Each piece starts where the last one ended, so the leg does not jump: 0 to -30 by 0.3, up to
    // 75 by 0.5, back to 0 by 0.8, then rest. At c = 0.4 it is -30 + 105 × 0.5 = 22.5 degrees.
    float leg = c < 0.3f   ? -30.0f * (c / 0.3f)
                : c < 0.5f ? -30.0f + 105.0f * ((c - 0.3f) / 0.2f)
                : c < 0.8f ? 75.0f * (1.0f - (c - 0.5f) / 0.3f)
                           : 0.0f;
    p[Joint::LegR].degrees = swing(leg);
    // The arms and body follow the leg for balance: at 75 degrees the left arm is 30 forward, the
    // right 22.5 back, and the body leans 7.5 back.
    p[Joint::ArmL].degrees = swing(leg * 0.4f) + raiseLeft(15.0f);
    p[Joint::ArmR].degrees = swing(-leg * 0.3f) + raiseRight(15.0f);
    p[Joint::Body].degrees = swing(-leg * 0.1f);
}

void throwBall(Pose& p, float t) {
    // Both hands lift the ball over the head, then push it forward and out.
    float c = cycle(t, 1.4f);
    // The arms reach 170 degrees at 0.4, come down to 100 by 0.6 and to 0 at the end, where the
    // next throw starts without a jump.
    float arms = c < 0.4f   ? 170.0f * (c / 0.4f)
                 : c < 0.6f ? 170.0f - 70.0f * ((c - 0.4f) / 0.2f)
                            : 100.0f * (1.0f - (c - 0.6f) / 0.4f);
    p[Joint::ArmL].degrees = swing(arms);
    p[Joint::ArmR].degrees = swing(arms);
    // A small hop after the release: half a sine from 0.6 to 1, highest (0.08) at 0.8.
    p[Joint::Body].offset.y = c < 0.6f ? 0.0f : 0.08f * std::sin((c - 0.6f) / 0.4f * 3.14159f);
}

void dance(Pose& p, float t, int move) {
    switch (move % 4) {
        case 0:  // arms up, swaying
            p[Joint::ArmL].degrees = raiseLeft(150.0f + 20.0f * wave(t, 1.0f));
            // The minus sign makes both arms tilt the same way, since the two raise helpers turn
            // in opposite directions.
            p[Joint::ArmR].degrees = raiseRight(150.0f - 20.0f * wave(t, 1.0f));
            p[Joint::Body].degrees = {0.0f, 20.0f * wave(t, 0.5f), 6.0f * wave(t, 1.0f)};
            p[Joint::Body].offset.y = 0.05f * std::abs(wave(t, 1.0f));
            break;
        case 1:  // arms pump up and down in turn
            p[Joint::ArmL].degrees = raiseLeft(90.0f + 70.0f * wave(t, 1.0f));
            p[Joint::ArmR].degrees = raiseRight(90.0f - 70.0f * wave(t, 1.0f));
            // Clamping at zero lets each leg swing in its own half of the wave while the other
            // stays down.
            p[Joint::LegL].degrees = swing(20.0f * std::max(0.0f, wave(t, 1.0f)));
            p[Joint::LegR].degrees = swing(20.0f * std::max(0.0f, -wave(t, 1.0f)));
            p[Joint::Body].offset.y = 0.06f * std::abs(wave(t, 1.0f));
            break;
        case 2:  // hip sway with the arms out
            p[Joint::Body].degrees = {0.0f, 0.0f, 12.0f * wave(t, 0.8f)};
            p[Joint::ArmL].degrees = raiseLeft(80.0f) + swing(30.0f * wave(t, 0.8f));
            p[Joint::ArmR].degrees = raiseRight(80.0f) - swing(30.0f * wave(t, 0.8f));
            // Both legs use raiseRight so that they tilt to the same side; raiseLeft on one would
            // spread them.
            p[Joint::LegL].degrees = raiseRight(8.0f * wave(t, 0.8f));
            p[Joint::LegR].degrees = raiseRight(8.0f * wave(t, 0.8f));
            break;
        default:  // a turn on the spot with one hand up
            // One full turn every 2 units of phase; fmod keeps the angle small however long the
            // dance lasts.
            p[Joint::Body].degrees = {0.0f, std::fmod(180.0f * t, 360.0f), 0.0f};
            p[Joint::ArmR].degrees = raiseRight(160.0f);
            p[Joint::ArmL].degrees = raiseLeft(40.0f);
            break;
    }
}

void exercise(Pose& p, float t, int kind) {
    switch (kind % 4) {
        case 0: {  // jumping jacks
            // Runs smoothly from 0 to 1 and back, starting closed: at t = 0.5 it is 1, with arms
            // at 160 and legs at 15 degrees.
            float open = 0.5f - 0.5f * std::cos(kTau * 1.0f * t);
            p[Joint::ArmL].degrees = raiseLeft(160.0f * open);
            p[Joint::ArmR].degrees = raiseRight(160.0f * open);
            p[Joint::LegL].degrees = raiseLeft(15.0f * open);
            p[Joint::LegR].degrees = raiseRight(15.0f * open);
            // Highest at t = 0.25 and 0.75, so the feet are down both when the limbs are closed
            // and when they are fully open.
            p[Joint::Body].offset.y = 0.12f * std::abs(wave(t, 1.0f));
            break;
        }
        case 1: {  // squats
            float down = 0.5f - 0.5f * std::cos(kTau * 0.5f * t);
            p[Joint::LegL].degrees = swing(80.0f * down);
            p[Joint::LegR].degrees = swing(80.0f * down);
            p[Joint::ArmL].degrees = swing(90.0f);
            p[Joint::ArmR].degrees = swing(90.0f);
            // Lowers the body as the legs fold; the bottom, 0.35 down, comes at t = 1 of a 2-unit
            // period.
            p[Joint::Body].offset.y = -0.35f * down;
            p[Joint::Body].degrees = swing(15.0f * down);
            break;
        }
        case 2:  // arm circles
            p[Joint::ArmL].degrees = raiseLeft(90.0f) + swing(35.0f * wave(t, 1.0f));
            p[Joint::ArmR].degrees = raiseRight(90.0f) + swing(35.0f * wave(t, 1.0f));
            p[Joint::Body].degrees.y = 10.0f * wave(t, 0.5f);
            break;
        default: {  // toe touches
            float bend = 0.5f - 0.5f * std::cos(kTau * 0.4f * t);
            p[Joint::Body].degrees = swing(75.0f * bend);
            p[Joint::ArmL].degrees = swing(10.0f * bend);
            p[Joint::ArmR].degrees = swing(10.0f * bend);
            break;
        }
    }
}

void waveHand(Pose& p, float t) {
    // Must come first: idle() also sets the right arm, and the line below replaces that.
    idle(p, t);
    p[Joint::ArmR].degrees = raiseRight(150.0f + 20.0f * wave(t, 1.5f));
}

// Carrying overrides the arms whatever the legs do.
void carry(Pose& p, bool tray, bool oneHand) {
    // A tray in both hands wins over one hand. The negative raise brings the arms inward, toward
    // each other.
    if (tray) {
        p[Joint::ArmL].degrees = swing(80.0f) + raiseLeft(-8.0f);
        p[Joint::ArmR].degrees = swing(80.0f) + raiseRight(-8.0f);
    } else if (oneHand) {
        // The left arm keeps what the motion gave it.
        p[Joint::ArmR].degrees = swing(85.0f);
    }
}

void human(Pose& p, const PoseInput& in) {
    const float t = in.phase;
    switch (in.motion) {
        case Motion::Idle:
            idle(p, t);
            break;
        case Motion::Walk:
            stride(p, t, 0.9f, 28.0f, 22.0f, 2.0f, 0.03f);
            break;
        case Motion::Run:
            stride(p, t, 1.5f, 50.0f, 45.0f, 12.0f, 0.07f);
            break;
        case Motion::Sit:
            sit(p);
            break;
        case Motion::Clean:
            clean(p, t);
            break;
        case Motion::Kick:
            kick(p, t);
            break;
        case Motion::Throw:
            throwBall(p, t);
            break;
        case Motion::Dance:
            dance(p, t, in.variant);
            break;
        case Motion::Exercise:
            exercise(p, t, in.variant);
            break;
        case Motion::Wave:
            waveHand(p, t);
            break;
    }
    // Comes after the motion so that its arm angles replace the motion's. The leg correction below
    // reads the body's final bend, so a motion must set the body before this point.
    carry(p, in.tray, in.oneHandTray);
    // The legs hang from the body: undo its forward bend so that they stay on the ground.
    p[Joint::LegL].degrees.x -= p[Joint::Body].degrees.x;
    // At the bottom of a toe touch the body's x is -75, so a leg at 0 becomes 75, which cancels
    // the bend.
    p[Joint::LegR].degrees.x -= p[Joint::Body].degrees.x;
}

// Uses the arm joints as front legs. Motions other than walking, running and sitting get the
// standing pose of the default case, and the variant and trays are not read.
void fourLegged(Pose& p, const PoseInput& in) {
    const float t = in.phase;
    float hertz = in.motion == Motion::Run ? 2.2f : 1.2f;
    float legs = in.motion == Motion::Run ? 40.0f : 25.0f;
    switch (in.motion) {
        case Motion::Walk:
        case Motion::Run: {
            // Diagonal pairs step together.
            float s = wave(t, hertz);
            p[Joint::ArmL].degrees = swing(legs * s);
            p[Joint::LegR].degrees = swing(legs * s);
            p[Joint::ArmR].degrees = swing(-legs * s);
            p[Joint::LegL].degrees = swing(-legs * s);
            p[Joint::Body].offset.y = 0.02f * std::abs(s);
            p[Joint::Tail].degrees.y = 20.0f * wave(t, hertz);
            break;
        }
        case Motion::Sit:
            // Tips the front up while the hind legs fold forward under the lowered body.
            p[Joint::Body].degrees = swing(-25.0f);
            p[Joint::LegL].degrees = swing(70.0f);
            p[Joint::LegR].degrees = swing(70.0f);
            p[Joint::ArmL].degrees = swing(-20.0f);
            p[Joint::ArmR].degrees = swing(-20.0f);
            p[Joint::Body].offset.y = -0.08f;
            p[Joint::Tail].degrees.y = 10.0f * wave(t, 0.5f);
            break;
        default:
            p[Joint::Head].degrees.y = 15.0f * wave(t, 0.2f);
            p[Joint::Tail].degrees.y = 25.0f * wave(t, 1.0f);
            p[Joint::Body].offset.y = 0.005f * wave(t, 0.4f);
            break;
    }
}

bool has(const std::string& name, std::string_view word) {
    return name.find(word) != std::string::npos;
}

}  // namespace

Motion motionOf(std::string_view stateName, int& variant) {
    std::string name;
    for (char c : stateName)
        name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    variant = 0;
    // For "dance3" the last non-digit is at 4, so the number starts at 5 and the variant is 3. For
    // a name of digits alone npos + 1 wraps to 0, and the whole name is the number.
    size_t digits = name.find_last_not_of("0123456789");
    // Taking at most six digits keeps std::stoi within the range of int.
    if (digits + 1 < name.size()) variant = std::stoi(name.substr(digits + 1, 6));

    // The first word found decides, so the order of these tests is a priority: "RunKick" is a run.
    if (has(name, "sit")) return Motion::Sit;
    if (has(name, "walk")) return Motion::Walk;
    if (has(name, "run") || has(name, "jog") || has(name, "sprint")) return Motion::Run;
    if (has(name, "clean") || has(name, "sweep") || has(name, "mop") || has(name, "wipe"))
        return Motion::Clean;
    if (has(name, "kick")) return Motion::Kick;
    if (has(name, "throw") || has(name, "shoot")) return Motion::Throw;
    if (has(name, "dance")) return Motion::Dance;
    // Named exercises pick their move; "Exercise2" picks by number.
    const std::pair<std::string_view, int> exercises[] = {
        {"jack", 0}, {"squat", 1}, {"circle", 2}, {"stretch", 2}, {"toe", 3}, {"pushup", 3}};
    for (auto& [word, kind] : exercises)
        if (has(name, word)) {
            // Replaces a number from the name: "squat3" gives 1, the squat case of exercise(), and
            // not 3.
            variant = kind;
            return Motion::Exercise;
        }
    if (has(name, "exercise") || has(name, "workout")) return Motion::Exercise;
    if (has(name, "wave") || has(name, "hello") || has(name, "greet")) return Motion::Wave;
    // A name that matches nothing still gets a valid motion.
    return Motion::Idle;
}

Pose poseFor(const PoseInput& input) {
    Pose pose;
    // Any kind other than Human is posed on four legs.
    if (input.kind == RigKind::Human)
        human(pose, input);
    else
        fourLegged(pose, input);
    return pose;
}

}  // namespace fd
