/*
 * Assembles the strip of category icons from scene objects, positions its ends and supplies the
 * recipe for an icon. Build creates the row, the two springs and the correction point, then links
 * them through the manager's fields. PlaceSprings sets the resting points once the visible width
 * is known, and IconTemplate returns a function object that furnishes each icon's root.
 */
#include "scene/CategoryStrip.h"

#include "game/UICategory.h"
#include "layout/StripManager.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SpringJoint2D.h"
#include "platform/ui/BoxCollider.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"

namespace dots {

using platform::SceneObject;
using platform::Vector3;

namespace {

constexpr float GlowShare = 1.25f;  // the glow around the current icon, against the icon's size

platform::SpringJoint2D* MakeSpring(const char* name, SceneObject& parent) {
  auto* joint = SceneObject::Create(name, &parent)->AddComponent<platform::SpringJoint2D>();
  joint->Frequency = CategoryStrip::SpringFrequency;
  joint->DampingRatio = CategoryStrip::SpringDampingRatio;
  return joint;
}

}  // namespace

StripManager* CategoryStrip::Build(SceneObject& parent) {
  SceneObject* managerObject = SceneObject::Create("Category Strip", &parent);
  // Switched off before a component is added, so that the manager's fields are all set by the time
  // the caller activates it.
  managerObject->SetActive(false);
  SceneObject* row = SceneObject::Create("Strip", managerObject);
  row->AddComponent<platform::Rigidbody2D>()->FreezePositionY = true;
  platform::SpringJoint2D* left = MakeSpring("Left Spring", *managerObject);
  platform::SpringJoint2D* right = MakeSpring("Right Spring", *managerObject);
  // At the left spring: the icon that comes to rest there is the first one shown.
  SceneObject* point = SceneObject::Create("Correction Point", &left->Owner());

  auto* strip = managerObject->AddComponent<StripManager>();
  strip->Strip = row;
  strip->LeftSpring = left;
  strip->RightSpring = right;
  strip->AutoCorrectingPoint = point;
  strip->SenseCoefficient = SenseCoefficient;
  strip->AutoLayoutRightSpring = true;  // fewer icons than the screen holds do not scroll away
  strip->ScaleCoeffForDrag = 1.0f;
  return strip;
}

// With halfWidth 960 and edgeInset 240 the springs go to -720 and 720. The inset has to stay below
// the half width, or the two springs change sides. A missing row counts as height 0.
void CategoryStrip::PlaceSprings(StripManager& strip, float halfWidth, float edgeInset) {
  SceneObject* row = strip.Strip.Get();
  const float y = row != nullptr ? row->LocalPosition().y : 0.0f;
  const float leftX = edgeInset - halfWidth;
  const float rightX = halfWidth - edgeInset;
  if (platform::SpringJoint2D* left = strip.LeftSpring.Get()) left->Owner().SetLocalPosition(Vector3(leftX, y, 0.0f));
  if (platform::SpringJoint2D* right = strip.RightSpring.Get()) {
    right->Owner().SetLocalPosition(Vector3(rightX, y, 0.0f));
  }
  // The manager gets the same point as the joint's object, so the two must change together.
  strip.SetRightSpringLocalPosition({rightX, y});
  // Every call returns the row to its start, however far it had been scrolled.
  if (row != nullptr) row->SetLocalPosition(Vector3(leftX, y, 0.0f));
}

platform::Template CategoryStrip::IconTemplate(std::shared_ptr<ui::UIAtlas> atlas, platform::Vector2 iconSize) {
  // The function owns a share of the atlas, which keeps it loaded for icons made long after this
  // call returns.
  return platform::Template("Category Icon", [atlas = std::move(atlas), iconSize](SceneObject& root) {
    root.AddComponent<ui::UITexture>();
    root.AddComponent<ui::BoxCollider>();
    SceneObject* glowObject = SceneObject::Create("Selected", &root);
    auto* glow = glowObject->AddComponent<ui::UISprite>();
    glow->atlas = atlas;
    glow->spriteName = "selected";
    // A 300 unit icon gets a 375 unit glow; the cast drops any fraction.
    glow->SetDimensions(static_cast<int>(iconSize.x * GlowShare), static_cast<int>(iconSize.y * GlowShare));
    glowObject->SetActive(false);
    auto* item = root.AddComponent<UICategory>();
    item->IconSize = iconSize;
    item->Selected = glow;
  });
}

}  // namespace dots
