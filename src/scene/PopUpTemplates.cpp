/*
 * Builds the templates of the text, image, input and simple image popups. Each Make function loads
 * the atlas once and captures it in a builder that runs for each copy. A builder switches the root
 * off, creates the widgets with the small helpers below, adds the popup component, hands it the
 * parts and switches the root on. Sizes and places come from stretches and anchors tied to the
 * screen, the frame or another widget, so few pixel values appear.
 */
#include "scene/PopUpTemplates.h"

#include <memory>
#include <string>

#include "layout/UITextureExtendedMethods.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Color.h"
#include "platform/ui/BoxCollider.h"
#include "platform/ui/UIAnchor.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIStretch.h"
#include "platform/ui/UITexture.h"
#include "widgets/ImagePopUp.h"
#include "widgets/InputPopUp.h"
#include "widgets/TextPopUp.h"
#include "widgets/UIButtonLockable.h"
#include "widgets/UIButtonSimple.h"
#include "widgets/VanteloPopUp.h"

namespace dots {

using platform::Color;
using platform::SceneObject;
using platform::Vector2;
using platform::Vector3;
using Atlas = std::shared_ptr<ui::UIAtlas>;

namespace {

// The card's rounded corners keep their size however far the card stretches.
constexpr int FrameBorder = 40;

constexpr Color Ink{45.0f / 255, 42.0f / 255, 62.0f / 255};
constexpr Color Green{0.36f, 0.77f, 0.42f};
constexpr Color Red{0.95f, 0.42f, 0.36f};
constexpr Color Blue{0.29f, 0.62f, 0.91f};
constexpr Color Grey{0.25f, 0.25f, 0.3f};

// Widget depths within a popup's panel.
constexpr int BackdropDepth = 0;
constexpr int FrameDepth = 1;
// The steps are relative, not tied to one kind of widget: the input popup puts its field here and
// the typed text at FaceDepth, and the image popup puts its picture at FrameDepth.
constexpr int ContentDepth = 2;
constexpr int FaceDepth = 3;
constexpr int FaceContentDepth = 4;

// Round icons (the cross, the image popup's close button) in screen heights:
// 90 px on a 1200 px screen.
constexpr float CrossHeight = 0.075f;
// By the same measure this is 102 px, and the round buttons below are 144 px.
constexpr float CloseHeight = 0.085f;
constexpr float RoundButtonHeight = 0.12f;

// The atlas hands out its sprite data as const, so the borders are set on a copy that is added
// back under the same name. A missing atlas is returned as null, and a missing frame sprite leaves
// the atlas as it was.
Atlas LoadAtlas() {
  Atlas atlas = ui::UIAtlas::Load(PopUpTemplates::AtlasPath);
  if (atlas != nullptr) {
    if (const ui::UISpriteData* frame = atlas->GetSprite("frame")) {
      ui::UISpriteData sliced = *frame;
      sliced.borderLeft = sliced.borderRight = sliced.borderTop = sliced.borderBottom = FrameBorder;
      atlas->AddSprite(sliced);
    }
  }
  return atlas;
}

ui::UISprite* AddSprite(SceneObject& object, const Atlas& atlas, const char* name, int depth,
                        Color color = Color::White()) {
  auto* sprite = object.AddComponent<ui::UISprite>();
  sprite->atlas = atlas;
  sprite->spriteName = name;
  sprite->depth = depth;
  sprite->color = color;
  // Each use of the frame sprite, be it card, button or text field, is sliced, so its corners keep
  // their shape. The std::string makes this compare characters, not pointers.
  if (std::string(name) == "frame") sprite->type = ui::UISprite::Type::Sliced;
  return sprite;
}

// Without a container the size is a share of the screen; with one, a share of that widget.
ui::UIStretch* Stretch(SceneObject& object, ui::UIStretch::Style style, Vector2 relative,
                       ui::UIWidget* container = nullptr) {
  auto* stretch = object.AddComponent<ui::UIStretch>();
  stretch->style = style;
  stretch->relativeSize = relative;
  stretch->container = container;
  return stretch;
}

// The offset is a share of the container's size, with positive y upwards: (0, -0.14) at the Top
// side means 14 percent of the container's height below its top edge.
ui::UIAnchor* Anchor(SceneObject& object, ui::UIWidget* container, ui::UIAnchor::Side side, Vector2 offset = {}) {
  auto* anchor = object.AddComponent<ui::UIAnchor>();
  anchor->container = container;
  anchor->side = side;
  anchor->relativeOffset = offset;
  return anchor;
}

// Pass false when the collider's size is to be set by other code; otherwise it follows the widget.
ui::BoxCollider* Collider(SceneObject& object, bool followWidget = true) {
  auto* collider = object.AddComponent<ui::BoxCollider>();
  collider->autoResizeBoxCollider = followWidget;
  return collider;
}

ui::UILabel* AddLabel(SceneObject& object, const std::string& text, Color color, int depth) {
  auto* label = object.AddComponent<ui::UILabel>();
  label->text = text;
  label->color = color;
  label->depth = depth;
  // The label's box is set by the stretch that callers add, not by the length of the text.
  label->overflow = ui::UILabel::Overflow::ClampContent;
  label->alignment = ui::UILabel::Alignment::Center;
  return label;
}

// The grey backdrop over the whole screen; its collider keeps touches off the page below.
ui::UISprite* AddBackdrop(SceneObject& root, const Atlas& atlas) {
  SceneObject* object = SceneObject::Create("Background", &root);
  ui::UISprite* backdrop = AddSprite(*object, atlas, "backdrop", BackdropDepth, Grey);
  // Starts fully transparent; the builders pass it to their popup as Background.
  backdrop->SetAlpha(0.0f);
  // Two percent larger than the screen, so it spills over by about 19 px on each side at 1920 wide
  // and no edge shows.
  Stretch(*object, ui::UIStretch::Style::Both, Vector2(1.02f, 1.02f));
  Collider(*object);
  return backdrop;
}

// A coloured card with a white word on it, sized by its label's stretch (a
// share of the frame), placed by its anchor.
struct LabelButton {
  SceneObject* object;
  ui::UILabel* label;
};

// Sizes run from the frame to the label and from the label to the face, so changing the label's
// stretch resizes the whole button. In the text popup on a 1920 x 1200 screen the frame is 1440 x
// 780, and a size of (0.34, 0.17) gives 489.6 x 132.6. The offset is a share of the frame too:
// (0.24, -0.3) is 345.6 right of and 234 below its centre.
LabelButton AddLabelButton(SceneObject& parent, const Atlas& atlas, const char* name, const std::string& text,
                           Color color, ui::UIWidget* frame, Vector2 offset, Vector2 size) {
  SceneObject* object = SceneObject::Create(name, &parent);
  ui::UISprite* face = AddSprite(*object, atlas, "frame", FaceDepth, color);
  SceneObject* labelObject = SceneObject::Create("Label", object);
  ui::UILabel* label = AddLabel(*labelObject, text, Color::White(), FaceContentDepth);
  Stretch(*labelObject, ui::UIStretch::Style::Both, size, frame);
  Stretch(*object, ui::UIStretch::Style::Both, Vector2(1.0f, 1.0f), label);
  (void)face;
  Collider(*object);
  Anchor(*object, frame, ui::UIAnchor::Side::Center, offset);
  return {object, label};
}

// A round picture button, sized by the screen's height.
SceneObject* AddRoundButton(SceneObject& parent, const Atlas& atlas, const char* name, const char* sprite,
                            float screenHeights, int depth) {
  SceneObject* object = SceneObject::Create(name, &parent);
  AddSprite(*object, atlas, sprite, depth);
  // Both shares are taken of the height, which keeps the button round on any screen: 0.12 gives
  // 144 x 144 at 1200 high. Anchor and collider are left to the caller, as the collider's kind
  // differs between popups.
  Stretch(*object, ui::UIStretch::Style::BasedOnHeight, Vector2(screenHeights, screenHeights));
  return object;
}

// The sliding card: a stretched frame, a share of the screen.
ui::UISprite* AddFrame(SceneObject& layout, const Atlas& atlas, Vector2 relativeSize) {
  ui::UISprite* frame = AddSprite(layout, atlas, "frame", FrameDepth);
  Stretch(layout, ui::UIStretch::Style::Both, relativeSize);
  return frame;
}

}  // namespace

// The title and message labels are created empty, and the popup component receives pointers to
// them along with the buttons and their labels. Copies made from one template share the captured
// atlas.
platform::Template PopUpTemplates::MakeText() {
  Atlas atlas = LoadAtlas();
  return platform::Template("TextPopUp", [atlas](SceneObject& root) {
    root.SetActive(false);  // wakes up complete
    root.AddComponent<ui::UIPanel>();
    ui::UISprite* backdrop = AddBackdrop(root, atlas);

    SceneObject* layout = SceneObject::Create("PopUpLayout", &root);
    ui::UISprite* frame = AddFrame(*layout, atlas, Vector2(0.75f, 0.65f));

    SceneObject* header = SceneObject::Create("Header", layout);
    auto* headerPanel = header->AddComponent<ui::UIPanel>();
    // A bare widget with nothing to draw: it gives the title an area to be stretched and centred
    // in.
    auto* headerArea = header->AddComponent<ui::UIWidget>();
    // With a 1440 x 780 frame the header is 1209.6 x 156, and the anchor below sets it 109.2 down
    // from the frame's top.
    Stretch(*header, ui::UIStretch::Style::Both, Vector2(0.84f, 0.2f), frame);
    Anchor(*header, frame, ui::UIAnchor::Side::Top, Vector2(0.0f, -0.14f));
    SceneObject* titleObject = SceneObject::Create("Title", header);
    ui::UILabel* title = AddLabel(*titleObject, "", Ink, ContentDepth);
    Stretch(*titleObject, ui::UIStretch::Style::Both, Vector2(1.0f, 1.0f), headerArea);
    Anchor(*titleObject, headerArea, ui::UIAnchor::Side::Center);

    SceneObject* messageObject = SceneObject::Create("Message", layout);
    ui::UILabel* message = AddLabel(*messageObject, "", Ink, ContentDepth);
    Stretch(*messageObject, ui::UIStretch::Style::Both, Vector2(0.8f, 0.36f), frame);
    Anchor(*messageObject, frame, ui::UIAnchor::Side::Center);

    const LabelButton ok =
        AddLabelButton(*layout, atlas, "OkButton", "OK", Green, frame, Vector2(0.24f, -0.3f), Vector2(0.34f, 0.17f));
    const LabelButton cancel = AddLabelButton(*layout, atlas, "CancelButton", "Cancel", Red, frame,
                                              Vector2(-0.24f, -0.3f), Vector2(0.34f, 0.17f));
    const LabelButton later = AddLabelButton(*layout, atlas, "LaterButton", "Later", Blue, frame, Vector2(0.0f, -0.3f),
                                             Vector2(0.225f, 0.17f));
    // Starts hidden: OK and Cancel leave 0.48 - 0.34 = 0.14 of the frame's width between them,
    // while this button takes 0.225, so showing it at these sizes would overlap them.
    later.object->SetActive(false);

    SceneObject* cross = AddRoundButton(*layout, atlas, "CrossCancel", "close", CrossHeight, FaceDepth);
    Anchor(*cross, frame, ui::UIAnchor::Side::TopRight, Vector2(-0.03f, -0.05f));
    Collider(*cross, false);  // the popup makes it bigger than the cross

    // Added while the root is still off, so that the fields below are filled before the component
    // wakes.
    auto* popup = root.AddComponent<TextPopUp>();
    popup->Background = backdrop;
    popup->PopUpLayout = layout;
    popup->PopUpWidget = frame;
    popup->HeaderPanel = headerPanel;
    popup->Title = title;
    popup->Message = message;
    popup->OkButton = ok.object;
    popup->OkButtonLable = ok.label;
    popup->CancelButton = cancel.object;
    popup->CancelButtonLable = cancel.label;
    popup->LaterButton = later.object;
    popup->LaterButtonLabel = later.label;
    popup->CrossCancel = cross;
    // Has to stay the last step; any part assigned after it would come too late for the popup's
    // waking.
    root.SetActive(true);
  });
}

// There is no card here: the picture hangs directly below the root, and the buttons are anchored
// to its corners. The builder gives the picture no stretch, so its size is not settled here.
platform::Template PopUpTemplates::MakeImage() {
  Atlas atlas = LoadAtlas();
  return platform::Template("ImagePopUp", [atlas](SceneObject& root) {
    root.SetActive(false);
    root.AddComponent<ui::UIPanel>();
    ui::UISprite* backdrop = AddBackdrop(root, atlas);

    auto* picture = SceneObject::Create("Message", &root)->AddComponent<ui::UITexture>();
    picture->depth = FrameDepth;

    struct Face {
      const char* name;
      const char* icon;
      Color color;
    };
    // The order matters: the indices 0, 1 and 2 are read back below as Yes, Cancel and Later.
    const Face faces[] = {
        {"YesButton", "button_yes", Green}, {"CancelButton", "button_no", Red}, {"LaterButton", "button_later", Blue}};
    SceneObject* buttons[3] = {};
    for (int i = 0; i < 3; ++i) {
      SceneObject* button = SceneObject::Create(faces[i].name, &root);
      ui::UISprite* face = AddSprite(*button, atlas, "frame", FaceDepth, faces[i].color);
      // With this pivot a face grows right and up from its anchor point. All three are anchored to
      // the same corner without an offset, and their widths are not set here either.
      face->pivot = ui::UIPivot::BottomLeft;
      Collider(*button);
      Anchor(*button, picture, ui::UIAnchor::Side::BottomLeft);
      // The icon stays round whatever the face's width.
      SceneObject* icon = SceneObject::Create("Icon", button);
      AddSprite(*icon, atlas, faces[i].icon, FaceContentDepth);
      // Both shares are of the face's height, so a face 200 high gets an icon of 160 x 160 at any
      // width.
      Stretch(*icon, ui::UIStretch::Style::BasedOnHeight, Vector2(0.8f, 0.8f), face);
      Anchor(*icon, face, ui::UIAnchor::Side::Center);
      buttons[i] = button;
    }

    SceneObject* close = AddRoundButton(root, atlas, "CloseButton", "close", CloseHeight, FaceDepth);
    Anchor(*close, picture, ui::UIAnchor::Side::TopRight);
    Collider(*close);
    // Hidden at first, though its pointer still goes to the popup.
    close->SetActive(false);

    auto* popup = root.AddComponent<ImagePopUp>();
    popup->Background = backdrop;
    popup->Message = picture;
    popup->YesButton = buttons[0];
    popup->CancelButton = buttons[1];
    popup->LaterButton = buttons[2];
    popup->CloseButton = close;
    root.SetActive(true);
  });
}

// Stacks a message, a text field and two buttons on the card. This popup gets no Later button and
// no cross, and only the button objects are handed over, not their labels.
platform::Template PopUpTemplates::MakeInput() {
  Atlas atlas = LoadAtlas();
  return platform::Template("InputPopUp", [atlas](SceneObject& root) {
    root.SetActive(false);
    root.AddComponent<ui::UIPanel>();
    ui::UISprite* backdrop = AddBackdrop(root, atlas);

    SceneObject* layout = SceneObject::Create("PopUpLayout", &root);
    ui::UISprite* frame = AddFrame(*layout, atlas, Vector2(0.75f, 0.6f));

    SceneObject* messageObject = SceneObject::Create("Message", layout);
    ui::UILabel* message = AddLabel(*messageObject, "", Ink, ContentDepth);
    Stretch(*messageObject, ui::UIStretch::Style::Both, Vector2(0.8f, 0.22f), frame);
    // In shares of the frame's height, the message spans 0.15 to 0.37 above the centre and the
    // field below it -0.08 to 0.12, so they stay 0.03 apart.
    Anchor(*messageObject, frame, ui::UIAnchor::Side::Center, Vector2(0.0f, 0.26f));

    SceneObject* field = SceneObject::Create("Input", layout);
    ui::UISprite* fieldFace = AddSprite(*field, atlas, "frame", ContentDepth);
    Stretch(*field, ui::UIStretch::Style::Both, Vector2(0.8f, 0.2f), frame);
    Anchor(*field, frame, ui::UIAnchor::Side::Center, Vector2(0.0f, 0.02f));
    Collider(*field);
    SceneObject* typed = SceneObject::Create("Text", field);
    ui::UILabel* text = AddLabel(*typed, "", Ink, FaceDepth);
    // Replaces the centring set by AddLabel, so typed text starts at the field's left side.
    text->alignment = ui::UILabel::Alignment::Left;
    Stretch(*typed, ui::UIStretch::Style::Both, Vector2(0.9f, 0.8f), fieldFace);
    Anchor(*typed, fieldFace, ui::UIAnchor::Side::Center);
    // Sits on the object that carries the collider, so a touch anywhere on the field reaches it;
    // what is typed appears in the child label.
    auto* input = field->AddComponent<ui::UIInput>();
    input->label = text;
    input->characterLimit = 40;

    const LabelButton ok =
        AddLabelButton(*layout, atlas, "OkButton", "OK", Green, frame, Vector2(0.24f, -0.3f), Vector2(0.34f, 0.17f));
    const LabelButton cancel = AddLabelButton(*layout, atlas, "CancelButton", "Cancel", Red, frame,
                                              Vector2(-0.24f, -0.3f), Vector2(0.34f, 0.17f));

    auto* popup = root.AddComponent<InputPopUp>();
    popup->Background = backdrop;
    popup->PopUpLayout = layout;
    popup->Message = message;
    popup->Input = input;
    popup->OkButton = ok.object;
    popup->CancelButton = cancel.object;
    root.SetActive(true);
  });
}

// The default look has no picture and keeps both optional buttons.
platform::Template PopUpTemplates::MakeSimpleImage() { return MakeSimpleImage(SimpleImageLook{}); }

platform::Template PopUpTemplates::MakeSimpleImage(const SimpleImageLook& look) {
  Atlas atlas = LoadAtlas();
  // The look is captured by value because the builder runs later, when the caller's object may be
  // gone.
  return platform::Template(look.name, [atlas, look](SceneObject& root) {
    root.SetActive(false);
    root.AddComponent<ui::UIPanel>();
    ui::UISprite* backdrop = AddBackdrop(root, atlas);

    SceneObject* card = SceneObject::Create("PopUpWidget", &root);
    ui::UISprite* frame = AddFrame(*card, atlas, Vector2(0.7f, 0.75f));
    SceneObject* colored = SceneObject::Create("ColoredBackground", card);
    ui::UISprite* coloredFace = AddSprite(*colored, atlas, "frame", ContentDepth, Blue);
    Stretch(*colored, ui::UIStretch::Style::Both, Vector2(0.92f, 0.66f), frame);
    Anchor(*colored, frame, ui::UIAnchor::Side::Center, Vector2(0.0f, 0.12f));
    SceneObject* foreground = SceneObject::Create("Foreground", card);
    auto* picture = foreground->AddComponent<ui::UITexture>();
    picture->depth = FaceDepth;
    // The picture's place is centred on the coloured card and smaller by 0.06 by 0.08 of the
    // frame. On a 1344 x 900 frame that leaves a rim of about 40 px at the sides and 36 px above
    // and below.
    ui::UIStretch* pictureStretch = Stretch(*foreground, ui::UIStretch::Style::Both, Vector2(0.86f, 0.58f), frame);
    Anchor(*foreground, frame, ui::UIAnchor::Side::Center, Vector2(0.0f, 0.12f));
    // With no path, or when loading fails, the stretch stays at Both and the picture's place
    // simply fills its share of the frame.
    if (!look.picturePath.empty()) {
      UITextureExtendedMethods::LoadTexture(*picture, look.picturePath);
      if (picture->mainTexture != nullptr) {
        // Keeping the ratio needs the picture's own size, so the style changes only once there is
        // a texture. A 2:1 picture in a place of 1155.84 x 522 becomes 1044 x 522.
        pictureStretch->style = ui::UIStretch::Style::FitInternalKeepingRatio;
        pictureStretch->initialSize = UITextureExtendedMethods::GetScale(*picture->mainTexture);
      }
    }

    // Puts a button in the row 0.35 of the frame's height below its centre, with x as a share of
    // the frame's width: 0.3 of 1344 is 403.2. The position follows the card, but the size follows
    // the screen's height.
    auto addButton = [&](const char* name, const char* sprite, float x) {
      SceneObject* button = AddRoundButton(*card, atlas, name, sprite, RoundButtonHeight, FaceDepth);
      Anchor(*button, frame, ui::UIAnchor::Side::Center, Vector2(x, -0.35f));
      Collider(*button);
      return button;
    };
    auto* yes = addButton("YesButton", "button_yes", 0.3f)->AddComponent<UIButtonLockable>();
    yes->UseChildLock = true;  // it leaves the game: grown-ups only
    auto* later = addButton("LaterButton", "button_later", 0.0f)->AddComponent<UIButtonSimple>();
    auto* cancel = addButton("CancelButton", "button_no", -0.3f)->AddComponent<UIButtonSimple>();
    SceneObject* cross = AddRoundButton(*card, atlas, "CancelCrossButton", "close", CrossHeight, FaceDepth);
    Anchor(*cross, frame, ui::UIAnchor::Side::TopRight, Vector2(-0.03f, -0.05f));
    Collider(*cross);
    auto* crossButton = cross->AddComponent<UIButtonSimple>();
    // Unwanted buttons are switched off, not left out, so the popup's fields below point to real
    // components for any look.
    later->Owner().SetActive(look.laterButton);
    cross->SetActive(look.crossButton);

    auto* popup = root.AddComponent<VanteloPopUp>();
    popup->Background = backdrop;
    popup->ColoredBackground = coloredFace;
    popup->Foreground = picture;
    popup->PopUpWidget = frame;
    popup->YesButton = yes;
    popup->LaterButton = later;
    popup->CancelButton = cancel;
    popup->CancelCrossButton = crossButton;
    root.SetActive(true);
  });
}

}  // namespace dots
