#include "scene/PuzzlePageBuilder.h"

#include <algorithm>
#include <memory>

#include "game/CategoriesPanel.h"
#include "game/ConnectDotsPage.h"
#include "game/Dot.h"
#include "game/GameTaskDrawer.h"
#include "game/Line.h"
#include "hints/DragHandHint.h"
#include "input/PointerManipulationReporter.h"
#include "layout/Scaler.h"
#include "layout/SceneObjectExtendetMethods.h"
#include "layout/StripManager.h"
#include "navigation/UIButtonGoBack.h"
#include "platform/assets/Texture.h"
#include "platform/ui/BoxCollider.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/UIWidget.h"
#include "scene/CategoryStrip.h"
#include "scene/CornerButton.h"
#include "scene/DotTemplate.h"
#include "scene/HandHintTemplate.h"
#include "scene/PuzzleAreaLayout.h"
#include "scene/ScreenLayout.h"
#include "shell/application/ApplicationBase.h"

namespace dots {

using platform::SceneObject;
using platform::Vector2;
using platform::Vector3;

namespace {

constexpr int BackgroundDepth = 0;
constexpr int PictureDepth = 2;
constexpr Vector2 ReferenceScreen{1920.0f, 1200.0f};

constexpr platform::Color SheetColor{0.992f, 0.941f, 0.835f, 1.0f};  // the panel art's cream
constexpr platform::Color SheetEdgeColor{0.87f, 0.78f, 0.62f, 1.0f};
constexpr int SheetEdgeHeight = 6;

std::shared_ptr<platform::Texture> Plain(const char* name, platform::Color color) {
  auto texture = platform::Texture::Create(name, 1, 1);
  texture->SetPixel(0, 0, color);
  return texture;
}

// The panel's units are the art's: its space is scaled to fit the reference screen into the window.
CategoriesPanel* BuildPanel(SceneObject& page, const std::shared_ptr<ui::UIAtlas>& atlas) {
  SceneObject* space = SceneObject::Create("Categories Space", &page);
  auto* spaceWidget = space->AddComponent<ui::UIWidget>();
  spaceWidget->SetDimensions(static_cast<int>(ReferenceScreen.x), static_cast<int>(ReferenceScreen.y));
  auto* scaler = space->AddComponent<Scaler>();
  scaler->IsUniform = true;
  scaler->SourceSize = ReferenceScreen;

  SceneObject* panelObject = SceneObject::Create("Categories Panel", space);
  panelObject->AddComponent<ui::UIPanel>()->depth = PuzzlePageBuilder::PanelDepth;
  auto* panel = panelObject->AddComponent<CategoriesPanel>();

  // The sheet behind the icons, up from the panel's origin (which hangs at the top edge) over the
  // opening. One flat colour: a stretched picture would stretch its rounded corners with it.
  SceneObject* sheetObject = SceneObject::Create("Sheet", panelObject);
  auto* sheet = sheetObject->AddComponent<ui::UITexture>();
  sheet->mainTexture = Plain("Panel Sheet", SheetColor);
  sheet->pivot = ui::UIPivot::Bottom;
  sheet->depth = 1;
  // The closed panel hangs one unit below the top edge: the sheet starts that unit higher, out of sight.
  sheetObject->SetLocalPosition(Vector3(0.0f, 1.0f, 0.0f));
  auto* edge = SceneObject::Create("Sheet Edge", panelObject)->AddComponent<ui::UITexture>();
  edge->mainTexture = Plain("Panel Edge", SheetEdgeColor);
  edge->pivot = ui::UIPivot::Bottom;  // the sheet's lower rim, hidden with it when the panel is closed
  edge->depth = 1;
  edge->Owner().SetLocalPosition(Vector3(0.0f, 1.0f, 0.0f));
  // Touches on the sheet are the panel's, not the puzzle's.
  sheetObject->AddComponent<ui::BoxCollider>();

  SceneObject* ribbonObject = SceneObject::Create("Ribbon", panelObject);
  auto* ribbon = ribbonObject->AddComponent<ui::UISprite>();
  ribbon->atlas = atlas;
  ribbon->spriteName = "ribbon";
  ribbon->pivot = ui::UIPivot::Top;  // it hangs below its place, out of the top edge
  ribbon->depth = 4;
  ribbon->MakePixelPerfect();
  ribbonObject->AddComponent<ui::BoxCollider>();

  StripManager* strip = CategoryStrip::Build(*panelObject);
  panel->Ribbon = ribbon;
  panel->Background = spaceWidget;
  panel->StripManager = strip;
  panel->UICategoryTemplate =
      CategoryStrip::IconTemplate(atlas, {PuzzlePageBuilder::PanelIconSize, PuzzlePageBuilder::PanelIconSize});
  panel->BoxColliderExtension = CategoryStrip::ColliderExtensionPercent;
  panel->PathForImages = CategoryStrip::IconFolder;
  panel->StripBaseDepthWidget = sheet;
  strip->Owner().SetActive(true);

  // The sheet spans the window; a window that changes size hangs the panel again (the page hangs it at entry).
  platform::Ref<Scaler> scalerRef(scaler);
  platform::Ref<CategoriesPanel> panelRef(panel);
  platform::Ref<ui::UITexture> sheetRef(sheet);
  platform::Ref<ui::UITexture> edgeRef(edge);
  auto laidOut = std::make_shared<bool>(false);
  space->AddComponent<ScreenLayout>()->Layout = [scalerRef, panelRef, sheetRef, edgeRef, laidOut](float width,
                                                                                                 float height) {
    Scaler* fit = scalerRef.Get();
    CategoriesPanel* hanging = panelRef.Get();
    if (fit == nullptr || hanging == nullptr || sheetRef.Get() == nullptr || edgeRef.Get() == nullptr) return;
    fit->Scale();
    const float s = std::max(fit->Owner().LocalScale().x, 0.0001f);
    const int sheetWidth = static_cast<int>(width / s + 2.0f);
    sheetRef->SetDimensions(sheetWidth, static_cast<int>(hanging->HeightPart * height / s + 2.0f));
    edgeRef->SetDimensions(sheetWidth, SheetEdgeHeight);
    if (*laidOut) {
      hanging->MoveToInitPlace();
      hanging->InitPanel();
    }
    *laidOut = true;
  };
  return panel;
}

}  // namespace

PuzzlePageBuilder::Parts PuzzlePageBuilder::Build(SceneObject& root, ApplicationBase& app,
                                                  const std::shared_ptr<ui::UIAtlas>& atlas) {
  SceneObject* page = SceneObject::Create("Puzzle Page", &root);
  page->AddComponent<ui::UIPanel>();
  auto* background = SceneObject::Create("Background", page)->AddComponent<ui::UITexture>();
  background->depth = BackgroundDepth;
  auto* area = SceneObject::Create("Puzzle Area", page)->AddComponent<ui::UIWidget>();
  area->depth = BackgroundDepth + 1;
  auto* picture = SceneObject::Create("Picture", &area->Owner())->AddComponent<ui::UITexture>();
  picture->depth = PictureDepth;
  picture->SetAlpha(0.0f);

  // The touch area: a clipping panel over the puzzle area.
  SceneObject* touch = SceneObject::Create("Touch Area", page);
  auto* touchPanel = touch->AddComponent<ui::UIPanel>();
  touchPanel->clipping = ui::UIClipping::SoftClip;
  touchPanel->depth = TouchDepth;
  auto* reporter = touch->AddComponent<PointerManipulationReporter>();

  auto* drawer = SceneObject::Create("Drawer", page)->AddComponent<GameTaskDrawer>();
  drawer->BackTexture = background;
  drawer->PictureTexture = picture;
  drawer->DotTemplate = DotTemplate::Make(atlas);

  // The line that follows the hand, among the dots (it is drawn in their space).
  SceneObject* lineObject = SceneObject::Create("Hint Line", &area->Owner());
  auto* lineTexture = lineObject->AddComponent<ui::UITexture>();
  lineTexture->mainTexture = Plain("White", platform::Color::White());
  lineTexture->pivot = ui::UIPivot::Left;
  auto* line = lineObject->AddComponent<Line>();
  line->Widget = lineTexture;
  line->Texture = lineTexture;
  line->Color = Dot::RedColor;
  line->Thickness = static_cast<std::int32_t>(HintLineThickness);
  line->Depth = DotTemplate::DotDepth - 1;
  lineObject->SetActive(false);

  auto* hand = SceneObjectExtendetMethods::AddChildByComponent<DragHandHint>(page, HandHintTemplate::MakeDrag(atlas));

  auto* layout = page->AddComponent<PuzzleAreaLayout>();
  layout->Background = background;
  layout->Area = area;
  layout->TouchPanel = touchPanel;
  layout->Drawer = drawer;

  CategoriesPanel* panel = BuildPanel(*page, atlas);
  reporter->ExcludedArea = &panel->Owner();

  auto* connect = page->AddComponent<ConnectDotsPage>();
  connect->PointerManipulationReporter = reporter;
  connect->CategoriesPanel = panel;
  connect->GameTaskDrawer = drawer;
  connect->Line = line;
  if (hand != nullptr) {
    connect->Hand = hand;
    connect->HintHandParent = hand->Owner().Parent();
    hand->Owner().SetActive(false);
  }
  SceneObject* next = CornerButton::Make(*page, atlas, "next", Position::RightBottom);
  SceneObject* previous = CornerButton::Make(*page, atlas, "previous", Position::LeftBottom);
  SceneObject* home = CornerButton::Make(*page, atlas, "home", Position::LeftTop);
  app.CreateUiButtonSimple(*next);
  app.CreateUiButtonSimple(*previous);
  home->AddComponent<UIButtonGoBack>();  // to the category menu the child came from
  connect->NextButton = next;
  connect->PrevButton = previous;
  connect->HomeButton = home;
  return Parts{connect, layout, panel};
}

}  // namespace dots
