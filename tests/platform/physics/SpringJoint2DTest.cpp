#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SpringJoint2D.h"
#include "support/TestEngine.h"

namespace dots::platform {
namespace {

// A body held 100 units right of a spring's point at the origin.
struct SpringScene {
  testing::TestEngine t;
  SceneObject* point = t.CreateObject("point");
  SceneObject* bodyObject = t.CreateObject("body");
  Rigidbody2D* body = bodyObject->AddComponent<Rigidbody2D>();
  SpringJoint2D* spring = point->AddComponent<SpringJoint2D>();

  explicit SpringScene(float fixedStep = 0.02f, float frequency = 1.0f, float dampingRatio = 0.3f)
      : t(std::min(fixedStep, 0.05f)) {
    t.engine().GetTime().SetFixedDeltaTime(fixedStep);
    bodyObject->SetPosition({100, 0, 0});
    spring->ConnectedBody = body;
    spring->Frequency = frequency;
    spring->DampingRatio = dampingRatio;
  }
  float X() const { return bodyObject->Position().x; }
  float FixedTime() { return t.engine().GetTime().FixedTime(); }
};

int Warnings(testing::TestEngine& t) {
  int count = 0;
  for (const auto& entry : t.Log().Entries()) count += entry.level == LogLevel::Warning;
  return count;
}

// At a short step the motion is the damped oscillator of the frequency and
// damping ratio given, whatever the mass.
TEST(SpringJoint2D, ReturnsAsADampedOscillator) {
  SpringScene s(0.001f, 1.0f, 0.3f);
  s.body->SetMass(7.0f);
  const double omega = 2 * Mathf::PI * 1.0, zeta = 0.3, omegaD = omega * std::sqrt(1 - zeta * zeta);
  for (double until : {0.1, 0.25, 0.5, 0.8, 1.3}) {
    while (s.FixedTime() < until - 1e-4) s.t.Step();
    const double time = s.FixedTime();
    const double expected = 100 * std::exp(-zeta * omega * time) *
                            (std::cos(omegaD * time) + zeta * omega / omegaD * std::sin(omegaD * time));
    EXPECT_NEAR(s.X(), expected, 2.0) << "at " << time << " s";
  }
}

struct StepCase {
  float fixedStep;
  float dampingRatio;
};

class SpringAtAnyStep : public ::testing::TestWithParam<StepCase> {};

// Long steps lose a little swing but never gain any: the body never goes
// further than where it started, a critically damped one never crosses the
// point, and every one rests on the point within a few seconds.
TEST_P(SpringAtAnyStep, NeverGrowsAndSettles) {
  const StepCase c = GetParam();
  SpringScene s(c.fixedStep, 2.0f, c.dampingRatio);
  float farthest = 0.0f;
  float lowest = 100.0f;
  while (s.FixedTime() < 10.0f) {
    s.t.Step();
    ASSERT_TRUE(std::isfinite(s.X()));
    farthest = std::max(farthest, std::abs(s.X()));
    lowest = std::min(lowest, s.X());
  }
  EXPECT_LE(farthest, 100.0f);
  if (c.dampingRatio >= 1.0f) {
    EXPECT_GE(lowest, 0.0f);
  }
  EXPECT_NEAR(s.X(), 0.0f, 0.5f);
  EXPECT_LT(s.body->Velocity().Magnitude(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Steps, SpringAtAnyStep,
                         ::testing::Values(StepCase{0.005f, 0.2f}, StepCase{0.02f, 0.2f}, StepCase{0.1f, 0.2f},
                                           StepCase{0.5f, 0.2f}, StepCase{2.0f, 0.2f}, StepCase{0.02f, 0.0f},
                                           StepCase{0.02f, 1.0f}, StepCase{0.1f, 1.0f}, StepCase{1.0f, 1.0f}));

// Only a dynamic body on an enabled spring moves; turning kinematic stops it
// where it is.
TEST(SpringJoint2D, MovesOnlyDynamicBodiesOnEnabledSprings) {
  SpringScene s;
  s.body->SetBodyType(RigidbodyType2D::Kinematic);
  s.t.StepSeconds(0.5);
  EXPECT_EQ(s.X(), 100.0f);

  s.body->SetBodyType(RigidbodyType2D::Dynamic);
  s.spring->SetEnabled(false);
  s.t.StepSeconds(0.5);
  EXPECT_EQ(s.X(), 100.0f);

  s.spring->SetEnabled(true);
  s.t.StepSeconds(0.1);
  EXPECT_LT(s.X(), 90.0f);
  s.body->SetBodyType(RigidbodyType2D::Kinematic);
  EXPECT_EQ(s.body->Velocity(), Vector2::Zero());
  const float stopped = s.X();
  s.t.StepSeconds(0.5);
  EXPECT_EQ(s.X(), stopped);
}

// Springs add up: two equal ones rest the body half-way between their points;
// the anchor is a point of the body, so the body's origin rests off the point.
TEST(SpringJoint2D, SpringsAddUpAndPullTheirAnchor) {
  SpringScene s(0.02f, 1.0f, 1.0f);
  SceneObject* second = s.t.CreateObject("second");
  second->SetPosition({40, 0, 0});
  auto* other = second->AddComponent<SpringJoint2D>();
  other->ConnectedBody = s.body;
  other->DampingRatio = 1.0f;
  s.bodyObject->SetLocalScale({2, 2, 1});
  s.spring->ConnectedAnchor = {5, 0};  // 10 world units right of the origin
  other->ConnectedAnchor = {5, 0};
  s.t.StepSeconds(6);
  EXPECT_NEAR(s.X(), 20.0f - 10.0f, 0.01f);
}

TEST(SpringJoint2D, FrozenYKeepsTheBodyOnItsRow) {
  SpringScene s(0.02f, 1.0f, 1.0f);
  s.point->SetPosition({0, 50, 0});
  s.body->FreezePositionY = true;
  s.t.StepSeconds(3);
  EXPECT_NEAR(s.X(), 0.0f, 0.01f);
  EXPECT_EQ(s.bodyObject->Position().y, 0.0f);
}

struct BadSpring {
  const char* name;
  float frequency;
  float dampingRatio;
};

class RefusedSpring : public ::testing::TestWithParam<BadSpring> {};

// A spring that cannot be a spring says so once and leaves the body alone;
// once corrected it pulls.
TEST_P(RefusedSpring, LogsOnceAndDoesNothing) {
  const BadSpring c = GetParam();
  SpringScene s(0.02f, c.frequency, c.dampingRatio);
  s.t.StepSeconds(1);
  EXPECT_EQ(s.X(), 100.0f);
  EXPECT_EQ(Warnings(s.t), 1);
  EXPECT_TRUE(s.t.HasLog(LogLevel::Warning, "SpringJoint2D \"point\""));
  s.spring->Frequency = 1.0f;
  s.spring->DampingRatio = 0.5f;
  s.t.StepSeconds(0.2);
  EXPECT_LT(s.X(), 90.0f);
  EXPECT_EQ(Warnings(s.t), 1);
}

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();
INSTANTIATE_TEST_SUITE_P(
    Values, RefusedSpring,
    ::testing::Values(BadSpring{"ZeroStiffness", 0.0f, 0.5f}, BadSpring{"NegativeStiffness", -3.0f, 0.5f},
                      BadSpring{"NaNStiffness", NaN, 0.5f}, BadSpring{"InfiniteStiffness", Inf, 0.5f},
                      BadSpring{"NegativeDamping", 1.0f, -1.0f}, BadSpring{"NaNDamping", 1.0f, NaN}),
    [](const auto& param) { return std::string(param.param.name); });

// Nothing the code hands the body sends it to infinity.
TEST(Rigidbody2D, RefusesNonFiniteValuesAndCapsTheSpeed) {
  SpringScene s;
  s.spring->SetEnabled(false);
  s.body->SetVelocity({NaN, 0});
  s.body->AddForce({Inf, 0});
  s.body->SetMass(0.0f);
  s.body->SetMass(NaN);
  s.body->SetLinearDrag(-1.0f);
  EXPECT_EQ(Warnings(s.t), 5);
  EXPECT_EQ(s.body->Mass(), 1.0f);
  EXPECT_EQ(s.body->LinearDrag(), 0.0f);
  s.t.Step();
  EXPECT_EQ(s.X(), 100.0f);

  s.body->SetVelocity({1e30f, 0});
  EXPECT_FLOAT_EQ(s.body->Velocity().x, Rigidbody2D::MaximumSpeed);
  s.body->AddForce({1e38f, 1e38f});
  s.t.Step();
  EXPECT_LE(s.body->Velocity().Magnitude(), Rigidbody2D::MaximumSpeed * 1.0001f);
  EXPECT_TRUE(std::isfinite(s.X()));

  // A spring point that has left the map is refused like a bad stiffness.
  s.spring->SetEnabled(true);
  s.point->SetPosition({Inf, 0, 0});
  const float before = s.X();
  s.body->SetVelocity({0, 0});
  s.t.Step(3);
  EXPECT_EQ(s.X(), before);
  EXPECT_TRUE(s.t.HasLog(LogLevel::Warning, "is not a finite position"));
}

// Drag takes the factor 1 / (1 + step × drag) off the speed each step; a
// force acts through one step as force / mass.
TEST(Rigidbody2D, DragSlowsAndForceAcceleratesByTheMass) {
  SpringScene s;
  s.spring->SetEnabled(false);
  s.body->SetLinearDrag(2.0f);
  s.body->SetVelocity({100, 0});
  s.t.Step(50);
  EXPECT_NEAR(s.body->Velocity().x, 100.0f * std::pow(1.0f / 1.04f, 50.0f), 0.05f);

  s.body->SetLinearDrag(0.0f);
  s.body->SetVelocity({0, 0});
  s.body->SetMass(4.0f);
  s.body->AddForce({0, 400});
  s.t.Step();
  EXPECT_NEAR(s.body->Velocity().y, 400.0f / 4.0f * 0.02f, 1e-4f);
  s.t.Step();
  EXPECT_NEAR(s.body->Velocity().y, 2.0f, 1e-4f);  // the force is spent
}

}  // namespace
}  // namespace dots::platform
