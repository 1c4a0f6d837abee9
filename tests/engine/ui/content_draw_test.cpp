/*
 * Checks UI content from its files up to the vertices it draws. One fixture points the global
 * content root at the test fixtures, then builds a panel from a template, clicks it through a
 * driver, and follows sprites through the cache and a fake texture upload. The other builds its
 * elements in code and counts what each frame adds to an ImGui draw list. Both depend on setup
 * order: types are registered before a template is instantiated, and fonts are added before the
 * atlas is built.
 */
#include <gtest/gtest.h>
#include <imgui.h>

#include "UiTestKit.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiFonts.h"
#include "engine/ui/UiRegistration.h"

namespace eng {
namespace {

using namespace uitest;

// The Ok button reaches Confirm by its registered name, so the count shows that the template's
// binding was resolved to this component.
struct PanelProbe : Component {
  int confirmed = 0;
  void Confirm() { ++confirmed; }
  static void Reflect(FieldList<PanelProbe>& f) { f.Callable("Confirm", &PanelProbe::Confirm); }
};

struct ContentTest : ::testing::Test {
  // Read while the fixture is constructed, before SetUp changes the root, so TearDown can put it
  // back.
  std::filesystem::path oldRoot = Content::Root();
  World world;
  void SetUp() override {
    RegisterUiTypes();
    ComponentRegistry::Register<PanelProbe>("PanelProbe");
    Content::SetRoot(UI_TEST_FIXTURES);
    // Cached templates belong to the root they were read under, so the cache is emptied at each
    // change of root.
    Templates::ClearCache();
    world.Service<UiSystem>().SetScreenSize({800, 600});
  }
  void TearDown() override {
    Content::SetRoot(oldRoot);
    Templates::ClearCache();
  }
};

TEST_F(ContentTest, PanelsComeFromTemplatesWithBindings) {
  GameObject* canvas = MakeCanvas(world, "Main");
  GameObject* panel = Instantiate(TemplateRef{"ui_test/panel"}, &canvas->transform());
  ASSERT_NE(panel, nullptr);
  UiDriver driver(world);
  EXPECT_EQ(driver.Text("Main/ConfirmPanel/Title"), "Butcher Rexy?");
  // The authored fill of 7 was kept within range.
  EXPECT_FLOAT_EQ(driver.Fill("Main/ConfirmPanel/Ok"), 1.0f);
  ASSERT_TRUE(driver.Click("Main/ConfirmPanel/Ok")) << driver.lastError();
  EXPECT_EQ(panel->GetComponent<PanelProbe>()->confirmed, 1);
  // Two toggles authored on in one group: one stays on.
  auto* tabs = driver.Find("Main/ConfirmPanel/Tabs")->GetComponent<ToggleGroup>();
  EXPECT_EQ(tabs->ActiveToggles().size(), 1u);
  // The toggle that was switched off is still a member of the group.
  EXPECT_EQ(tabs->toggles().size(), 2u);
}

TEST_F(ContentTest, SpritesLoadOnceAndBadPathsFailQuietlyAfterOneError) {
  SpriteCache& sprites = world.Service<UiSystem>().sprites();
  const Sprite* coin = sprites.Load("ui/coin.png");
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->width, 64);
  EXPECT_EQ(coin->rgba.size(), 64u * 64u * 4u);
  // The same pointer comes back, so the second request did not build another sprite.
  EXPECT_EQ(sprites.Load("ui/coin.png"), coin);
  LogCapture log;
  // Each path is asked for twice, yet eight failed loads log four errors: a failure is remembered
  // too. Paths that climb out of the content root or are absolute must fail like a missing file.
  for (const char* bad : {"ui/broken.png", "ui/missing.png", "../fixtures/ui/coin.png", "/etc/passwd"}) {
    EXPECT_EQ(sprites.Load(bad), nullptr) << bad;
    EXPECT_EQ(sprites.Load(bad), nullptr) << bad;
  }
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 4);
}

TEST_F(ContentTest, SpritePixelsGoOnceTheGpuHoldsThemAndStayForARetryWhenTheUploadFails) {
  SpriteCache& sprites = world.Service<UiSystem>().sprites();
  const Sprite* coin = sprites.Load("ui/coin.png");
  ASSERT_NE(coin, nullptr);
  int uploads = 0;
  size_t bytesGiven = 0;
  void* texture = nullptr;  // the first upload fails, as without a GL context
  // Captures texture by reference, so assigning it later turns the failing provider into a working
  // one.
  sprites.SetTextureProvider([&](const Sprite& s) {
    ++uploads;
    bytesGiven = s.rgba.size();
    return texture;
  });
  EXPECT_EQ(sprites.TextureOf(*coin), nullptr);
  EXPECT_EQ(coin->rgba.size(), 64u * 64u * 4u);

  // Only its address is used, as a handle that is not null.
  int gpuTexture = 0;
  texture = &gpuTexture;
  EXPECT_EQ(sprites.TextureOf(*coin), texture);
  EXPECT_EQ(bytesGiven, 64u * 64u * 4u);
  // The provider saw all 16384 bytes, so the pixels are released after the upload succeeds and not
  // before.
  EXPECT_TRUE(coin->rgba.empty());
  EXPECT_EQ(coin->width, 64);  // layout still sizes by it
  EXPECT_EQ(coin->height, 64);
  // Later frames reuse the texture; nothing uploads the emptied pixels.
  EXPECT_EQ(sprites.TextureOf(*coin), texture);
  EXPECT_EQ(sprites.Load("ui/coin.png")->texture, texture);
  // One failed attempt and one success; the later calls added none.
  EXPECT_EQ(uploads, 2);
}

// Draws through the renderer's overlay into a real ImGui frame (no GPU).
struct DrawTest : ::testing::Test {
  World world;
  UiSystem& ui = world.Service<UiSystem>();
  GameObject* canvas = nullptr;
  ImGuiContext* ctx = nullptr;
  void SetUp() override {
    ctx = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(800, 600);
    ImGui::GetStyle().AntiAliasedFill = false;  // one vertex per corner, easy to count
    AddUiFontsToAtlas(io.Fonts, 24);
    unsigned char* px;
    int w, h;
    // Asking for the pixels builds the font atlas, which ImGui needs before a frame can start. The
    // pixels themselves are not used.
    io.Fonts->GetTexDataAsRGBA32(&px, &w, &h);
    world.Service<Renderer>().SetScreenSize({800, 600});
    canvas = MakeCanvas(world);
  }
  void TearDown() override {
    // Done while the context, and the atlas that owns the fonts, still exists.
    ResetUiFonts();
    ImGui::DestroyContext(ctx);
  }
  // Vertices one frame of the UI adds.
  int Vertices() {
    ImGui::NewFrame();
    ImDrawList* dl = ImGui::GetForegroundDrawList();
    int before = dl->VtxBuffer.Size;
    world.Service<Renderer>().DrawOverlays(dl);
    int added = dl->VtxBuffer.Size - before;
    ImGui::EndFrame();
    return added;
  }
};

TEST_F(DrawTest, DrawsWhatIsShownAndNothingElse) {
  auto* img = MakeRect(world, canvas, "Bar", {{0, 0}, {0, 0}, {100, 20}, {10, 10}, {0, 0}})->AddComponent<Image>();
  EXPECT_EQ(Vertices(), 4);
  img->imageType = ImageType::Filled;
  img->fillMethod = FillMethod::Radial360;
  img->SetFillAmount(0.3f);  // top to past the right corner: three triangles
  // Three triangles of three vertices each, with no corners shared.
  EXPECT_EQ(Vertices(), 9);
  img->SetFillAmount(0);
  EXPECT_EQ(Vertices(), 0);
  img->fillMethod = FillMethod::Horizontal;
  img->SetFillAmount(0.5f);
  EXPECT_EQ(Vertices(), 4);
  // The bar stays invisible from here on, so the counts below come from the label alone.
  img->gameObject()->AddComponent<CanvasGroup>()->alpha = 0;
  EXPECT_EQ(Vertices(), 0);

  auto* label = MakeRect(world, canvas, "Text", {{0, 0}, {0, 0}, {300, 40}, {0, 100}, {0, 0}})->AddComponent<Label>();
  label->text = "<color=red>Gold</color> 120";
  int all = Vertices();
  EXPECT_GT(all, 0);
  label->maxVisibleCharacters = 2;  // a typewriter two letters in
  int two = Vertices();
  EXPECT_GT(two, 0);
  EXPECT_LT(two, all);
  label->maxVisibleCharacters = 0;
  EXPECT_EQ(Vertices(), 0);
}

}  // namespace
}  // namespace eng
