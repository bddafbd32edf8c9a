/*
 * Writes real files into a temporary folder and checks how the resource store finds, decodes,
 * shares and forgets them. A request goes through a path check, then a search over the extensions
 * of its kind, and ends in an asset that later requests share until it is released, destroyed,
 * unused or the root changes. Missing paths stay silent while damaged or oversized files leave a
 * warning, so many tests also check the log. Small encoders build the pictures and sounds, and
 * rewriting a file between two loads shows whether the store read it again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/assets/ResourceStore.h"
#include "platform/assets/Sprite.h"
#include "platform/assets/TextAsset.h"
#include "platform/assets/Texture.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Template.h"
#include "platform/core/TemplateRegistry.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

namespace dots::platform {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The encoder's write callback. It may be called several times for one picture, so it appends to
// the string behind context.
void Append(void* context, void* data, int size) {
  auto* out = static_cast<std::string*>(context);
  out->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

// A PNG of one colour, its top-left pixel marked white.
std::string Png(int width, int height, std::uint32_t rgba) {
  std::vector<std::uint8_t> pixels;
  for (int i = 0; i < width * height; ++i) {
    // Takes the highest byte first, which gives the order red, green, blue, alpha: 0xFF0000FF
    // becomes 255, 0, 0, 255.
    for (int shift = 24; shift >= 0; shift -= 8) pixels.push_back(static_cast<std::uint8_t>(rgba >> shift));
  }
  // Overwrites the first pixel with opaque white, so the picture must have at least one. The mark
  // shows which corner a decoder puts first.
  for (int c = 0; c < 4; ++c) pixels[static_cast<std::size_t>(c)] = 255;
  std::string out;
  stbi_write_png_to_func(Append, &out, width, height, 4, pixels.data(), width * 4);
  return out;
}

// Eight by eight pixels of one colour, without a mark. JPEG loses detail, so tests compare these
// colours with a threshold and not exactly.
std::string Jpeg(std::uint32_t rgba) {
  std::vector<std::uint8_t> pixels;
  for (int i = 0; i < 8 * 8; ++i) {
    for (int shift = 24; shift >= 0; shift -= 8) pixels.push_back(static_cast<std::uint8_t>(rgba >> shift));
  }
  std::string out;
  stbi_write_jpg_to_func(Append, &out, 8, 8, 4, pixels.data(), 95);
  return out;
}

// Mono 16-bit PCM at 8 kHz.
std::string Wav(int frames) {
  // Writes the lowest byte first, as WAV files need: 8000 (0x1F40) in 4 bytes becomes 40 1F 00 00.
  auto put = [](std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
  };
  // One channel of 16 bits is 2 bytes per frame, so 800 frames give 1600 bytes and last 0.1 s.
  const auto dataBytes = static_cast<std::uint32_t>(frames * 2);
  std::string wav = "RIFF";
  // The size of all that follows this field: 4 bytes for "WAVE", 24 for the format chunk, 8 for
  // the header of the data chunk, and the samples.
  put(wav, 36 + dataBytes, 4);
  wav += "WAVEfmt ";
  // The format chunk in its fixed order: its size of 16, PCM, one channel, the sample rate, bytes
  // per second (8000 * 2), bytes per frame and bits per sample.
  put(wav, 16, 4);
  put(wav, 1, 2);
  put(wav, 1, 2);
  put(wav, 8000, 4);
  put(wav, 16000, 4);
  put(wav, 2, 2);
  put(wav, 16, 2);
  wav += "data";
  put(wav, dataBytes, 4);
  // The samples are silence; only their number matters here.
  wav.append(dataBytes, '\0');
  return wav;
}

// Two 64-pixel squares side by side, which together cover a picture of 128 x 64.
constexpr const char* TwoSprites =
    "  spritePixelsToUnits: 100\n  sprites:\n"
    "  - name: left\n    rect:\n      x: 0\n      y: 0\n      width: 64\n      height: 64\n"
    "  - name: right\n    rect:\n      x: 64\n      y: 0\n      width: 64\n      height: 64\n";

class ResourceStoreTest : public ::testing::Test {
 protected:
  // The root is a subfolder of the temporary folder, so tests can also put files beside it,
  // outside the store's reach.
  ResourceStoreTest() { Store().SetRoot(Root()); }

  ResourceStore& Store() { return _engine.engine().GetResources(); }
  fs::path Root() const { return _folder.Path() / "assets"; }
  // Writes below the root; a test that needs a file outside it goes through Folder() instead.
  void Write(std::string_view path, std::string_view content) { _folder.Write("assets/" + std::string(path), content); }
  const testing::TempFolder& Folder() const { return _folder; }
  testing::TestEngine& Engine() { return _engine; }

 private:
  testing::TempFolder _folder;
  testing::TestEngine _engine;
};

TEST_F(ResourceStoreTest, PathsThatLeaveTheRootReadAsMissing) {
  // Comes first because the links below can only be created once the root folder exists.
  Write("a/b.txt", "inside");
  Folder().Write("x.txt", "outside");
  Folder().Write("outside/secret.txt", "outside");
  // This folder's name begins with the root's own name, so comparing the paths as plain text would
  // wrongly take it for a part of the root.
  Folder().Write("assets-other/y.txt", "outside");
  fs::create_directory_symlink(Folder().Path() / "outside", Root() / "link");
  fs::create_symlink(Folder().Path() / "outside/secret.txt", Root() / "secret.txt");
  fs::create_directory_symlink(Folder().Path() / "assets-other", Root() / "other");
  fs::create_directory_symlink(Root() / "a", Root() / "alias");

  const std::string absolute = (Folder().Path() / "x").string();
  // Several of these, such as "a//b" and "a/./b", would lead a file system to the existing
  // a/b.txt; they are refused for their form. The explicit length of 5 keeps the zero byte inside
  // the string, which would otherwise end at "a/b".
  const std::string cases[] = {"../x", "a/../../x",   "/etc/passwd", absolute,  "a\\b",
                               "a//b", "a/./b",       "./a/b",       "a/b/",    std::string("a/b\0c", 5),
                               "",     "link/secret", "secret",      "other/y", ".."};
  for (const std::string& path : cases) {
    SCOPED_TRACE(path);
    EXPECT_EQ(Store().LoadText(path), nullptr);
    // LoadText adds the extension itself, while ReadFile and FileExists want the full file name.
    EXPECT_EQ(Store().ReadFile(path + ".txt"), std::nullopt);
    EXPECT_FALSE(Store().FileExists(path + ".txt"));
  }
  EXPECT_EQ(Store().ReadFile("/etc/passwd"), std::nullopt);
  EXPECT_TRUE(Engine().LogLines().empty());

  // A link that stays inside the root is fine.
  ASSERT_NE(Store().LoadText("alias/b"), nullptr);
  EXPECT_EQ(Store().LoadText("a/b")->Text(), "inside");
}

TEST_F(ResourceStoreTest, EachKindTakesTheFirstExtensionThatExists) {
  Write("all.json", "json");
  Write("all.txt", "txt");
  Write("all.bytes", "bytes");
  Write("two.txt", "txt");
  Write("two.bytes", "bytes");
  // The length is given because the text starts with a zero byte, which would otherwise end it at
  // once.
  Write("one.bytes", std::string("\0\1\2", 3));
  Write("red.png", Png(2, 2, 0xFF0000FFu));
  Write("red.jpg", Jpeg(0x0000FFFFu));
  Write("blue.jpg", Jpeg(0x0000FFFFu));
  // The content differs from the .jpg on purpose: a red result for "blue" would show that .jpeg
  // was searched before .jpg.
  Write("blue.jpeg", Png(2, 2, 0xFF0000FFu));
  Write("green.jpeg", Jpeg(0x00FF00FFu));
  Write("tone.wav", Wav(800));
  Write("beep.ogg", "not a sound");
  Write("beep.wav", Wav(800));

  EXPECT_EQ(Store().LoadText("all")->Text(), "json");
  EXPECT_EQ(Store().LoadText("two")->Text(), "txt");
  EXPECT_EQ(Store().LoadText("one")->Bytes().size(), 3u);
  EXPECT_EQ(Store().LoadText("one")->Name(), "one");
  // Pixel (1, 1) is away from the white mark. Red here means that the .png came before the .jpg,
  // which is blue.
  EXPECT_EQ(Store().LoadTexture("red")->GetPixel(1, 1), Color::Red());
  EXPECT_GT(Store().LoadTexture("blue")->GetPixel(1, 1).b, 0.9f);
  EXPECT_GT(Store().LoadTexture("green")->GetPixel(1, 1).g, 0.9f);
  EXPECT_TRUE(Engine().LogLines().empty());

  auto tone = Store().LoadAudioClip("tone");
  ASSERT_NE(tone, nullptr);
  EXPECT_NEAR(tone->Length(), 0.1f, 0.001f);
  // The damaged .ogg is found first; the .wav behind it is not used.
  EXPECT_EQ(Store().LoadAudioClip("beep"), nullptr);
  EXPECT_EQ(Engine().Log().Count(LogLevel::Warning), 1);
  EXPECT_TRUE(Engine().HasLog(LogLevel::Warning, "beep.ogg"));

  // Nothing found is no error: these four lines must leave the warning count at 1. "all" exists as
  // text, yet not with an extension for sounds nor as a template.
  EXPECT_EQ(Store().LoadText("none"), nullptr);
  EXPECT_EQ(Store().LoadTexture("none"), nullptr);
  EXPECT_EQ(Store().LoadAudioClip("all"), nullptr);
  EXPECT_EQ(Store().Load(AssetKind::Template, "all"), nullptr);
  EXPECT_EQ(Engine().Log().Count(LogLevel::Warning), 1);
}

TEST_F(ResourceStoreTest, TexturesTopLeftFirstAndBrokenOnesWarn) {
  Write("UI/Marked.png", Png(3, 2, 0x000000FFu));
  // The first 33 bytes of a PNG are its signature and header, so this cut leaves a readable size
  // but damaged picture data.
  Write("UI/Broken.png", Png(3, 2, 0x000000FFu).substr(0, 40));
  Write("UI/Noise.png", "\x89PNG but not really");

  auto marked = Store().LoadTexture("UI/Marked");
  ASSERT_NE(marked, nullptr);
  EXPECT_EQ(marked->Name(), "Marked");
  EXPECT_EQ(marked->Path(), "UI/Marked");
  EXPECT_EQ(marked->GetPixel(0, 0), Color::White());
  // The corner opposite the mark; a picture flipped either way would put the white pixel somewhere
  // other than (0, 0).
  EXPECT_EQ(marked->GetPixel(2, 1), Color::Black());
  for (const char* path : {"UI/Broken", "UI/Noise"}) {
    EXPECT_EQ(Store().LoadTexture(path), nullptr);
    EXPECT_TRUE(Engine().HasLog(LogLevel::Warning, std::string(path) + ".png"));
  }
  // The two failed loads leave nothing behind in the store.
  EXPECT_EQ(Store().LoadedCount(), 1u);
}

TEST_F(ResourceStoreTest, LargePicturesCanWaitForTheirFirstDrawToBeDecoded) {
  Write("large.png", Png(40, 30, 0x00FF00FFu));
  Write("small.png", Png(4, 3, 0x0000FFFFu));
  // Cut after the header, so the size can still be read while the pixels cannot.
  Write("broken.png", Png(40, 30, 0x00FF00FFu).substr(0, 60));
  // The limit is included: 40 x 30 = 1200 pixels is deferred, while the 12 pixels of the small
  // picture are decoded on loading.
  Store().SetDeferredDecodePixels(40 * 30);
  auto large = Store().LoadTexture("large");
  ASSERT_NE(large, nullptr);
  EXPECT_EQ(large->Width(), 40);  // known for the layout before any decode
  EXPECT_EQ(large->Height(), 30);
  EXPECT_FALSE(large->IsReady());  // this first look starts its decode
  // Reading a pixel gives the finished picture, although the texture was not ready one line
  // before.
  EXPECT_EQ(large->GetPixel(1, 1), Color::Green());
  EXPECT_EQ(large->GetPixel(0, 0), Color::White());
  EXPECT_TRUE(Store().LoadTexture("small")->IsReady());
  // Its header says 40 x 30, so it is loaded; the damage shows (and is logged) when it is decoded.
  auto broken = Store().LoadTexture("broken");
  ASSERT_NE(broken, nullptr);
  // Asking for the pixels forces the decode, which fails. The size drops to 0 only then, so this
  // has to come before the width is checked.
  EXPECT_TRUE(broken->Pixels().empty());
  EXPECT_EQ(broken->Width(), 0);
  EXPECT_TRUE(Engine().HasLog(LogLevel::Warning, "\"broken\" cannot be decoded"));
}

TEST_F(ResourceStoreTest, WrapModeComesFromTheDescription) {
  for (const char* name : {"plain", "repeat", "clamp"}) Write(std::string(name) + ".png", Png(2, 2, 0xFFu));
  Write("repeat.png.meta", "  textureSettings:\n    wrapMode: 0\n");
  Write("clamp.png.meta", "    wrapMode: 1\n");
  // Without a description a picture is clamped; the other two follow their wrapMode line, 0 for
  // repeat and 1 for clamp.
  EXPECT_EQ(Store().LoadTexture("plain")->GetWrapMode(), WrapMode::Clamp);
  EXPECT_EQ(Store().LoadTexture("repeat")->GetWrapMode(), WrapMode::Repeat);
  EXPECT_EQ(Store().LoadTexture("clamp")->GetWrapMode(), WrapMode::Clamp);
}

TEST_F(ResourceStoreTest, FilesAboveTheLimitAreRefused) {
  Write("big.bytes", "");
  fs::resize_file(Root() / "big.bytes", ResourceStore::MaxFileBytes + 1);  // sparse: costs no disk
  EXPECT_EQ(Store().LoadText("big"), nullptr);
  EXPECT_TRUE(Engine().HasLog(LogLevel::Warning, "big.bytes"));
}

// Text is parsed into trees many times its size, so it has a tighter limit
// of its own; pictures, sounds and raw reads keep the general one.
TEST_F(ResourceStoreTest, TextAndDescriptionsAboveTheirLimitAreRefusedNamingIt) {
  const std::string limit = std::to_string(ResourceStore::MaxTextBytes);
  Write("full.json", "");
  // Exactly at the limit, which is still allowed; the next file is one byte over it.
  fs::resize_file(Root() / "full.json", ResourceStore::MaxTextBytes);
  Write("long.txt", "");
  fs::resize_file(Root() / "long.txt", ResourceStore::MaxTextBytes + 1);
  Write("long.bytes", "");
  fs::resize_file(Root() / "long.bytes", ResourceStore::MaxTextBytes + 1);
  EXPECT_EQ(Store().LoadText("full")->Bytes().size(), ResourceStore::MaxTextBytes);
  // The same size that is refused as text passes as a raw read.
  EXPECT_EQ(Store().ReadFile("long.bytes")->size(), ResourceStore::MaxTextBytes + 1);
  // The .txt is found before the .bytes and refused, and the search does not go on; the warning
  // names long.txt.
  EXPECT_EQ(Store().LoadText("long"), nullptr);
  EXPECT_TRUE(Engine().HasLog(LogLevel::Warning,
                              "Resource \"long.txt\" is refused: " + std::to_string(ResourceStore::MaxTextBytes + 1) +
                                  " bytes is more than the " + limit + " a text asset may have"));

  // A description over the limit is not read: the picture stays, as one without a description.
  Write("Sheet.png", Png(4, 2, 0xFFu));
  Write("Sheet.png.meta", "");
  fs::resize_file(Root() / "Sheet.png.meta", ResourceStore::MaxTextBytes + 1);
  ASSERT_NE(Store().LoadTexture("Sheet"), nullptr);
  EXPECT_EQ(Store().LoadTexture("Sheet")->GetWrapMode(), WrapMode::Clamp);
  EXPECT_TRUE(Store().LoadSprites("Sheet").empty());
  EXPECT_TRUE(Engine().HasLog(
      LogLevel::Warning, "Resource \"Sheet.png.meta\" is refused: " + std::to_string(ResourceStore::MaxTextBytes + 1) +
                             " bytes is more than the " + limit + " a picture description may have"));
}

TEST_F(ResourceStoreTest, AssetsAreSharedUntilReleasedThenReadAgain) {
  enum class How { Release, Destroy };
  // Both ways of ending an asset must leave the store in the same state.
  for (How how : {How::Release, How::Destroy}) {
    Write("note.txt", "first");
    auto note = Store().LoadText("note");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(Store().LoadText("note"), note);
    EXPECT_EQ(Store().Load(AssetKind::TextAsset, "note"), note);
    Write("note.txt", "second");
    // The file has changed, but the live asset is shared and not read again.
    EXPECT_EQ(Store().LoadText("note")->Text(), "first");

    if (how == How::Release) {
      Store().Release(*note);
      // Ending an asset a second time must do no harm; the other branch repeats its call for the
      // same reason.
      Store().Release(*note);
    } else {
      Object::Destroy(note.get());
      Object::Destroy(note.get());
    }
    // The asset is dead and emptied even though this test still holds a pointer to it.
    EXPECT_FALSE(note->IsAlive());
    EXPECT_TRUE(note->Bytes().empty());
    EXPECT_EQ(Store().LoadedCount(), 0u);
    auto again = Store().LoadText("note");
    ASSERT_NE(again, nullptr);
    // The old object is still held, so its address cannot have been reused and the comparison is
    // meaningful.
    EXPECT_NE(again, note);
    EXPECT_EQ(again->Text(), "second");
    // Clears the way for the next pass, which would otherwise be given this asset instead of the
    // new text "first".
    Store().Release(*again);
  }
}

TEST_F(ResourceStoreTest, ReleaseUnusedKeepsWhatSomeoneStillHolds) {
  Write("UI/Buttons.png", Png(128, 64, 0x00FF00FFu));
  Write("UI/Buttons.png.meta", TwoSprites);
  Write("held.txt", "held");
  Write("dropped.txt", "dropped");
  auto held = Store().LoadText("held");
  // The result is not held, yet the store keeps the asset until unused ones are released.
  Store().LoadText("dropped");
  auto sprites = Store().LoadSprites("UI/Buttons");
  ASSERT_EQ(sprites.size(), 2u);

  // The texture has no holder in this test, but the two sprites refer to it and so keep it in use.
  EXPECT_EQ(Store().ReleaseUnused(), 1u);  // only the dropped text
  EXPECT_TRUE(held->IsAlive());
  EXPECT_TRUE(sprites[0]->GetTexture()->IsAlive());

  sprites.clear();  // now the sprite list and its texture are unused
  // Two sprites and their texture; the sprites have to go for the texture to count as unused in
  // the same call.
  EXPECT_EQ(Store().ReleaseUnused(), 3u);
  EXPECT_EQ(Store().LoadedCount(), 1u);
}

TEST_F(ResourceStoreTest, LiveTexturesCountPicturesAtTheirSizeWhereverThePixelsAre) {
  Write("Big.png", Png(128, 64, 0x00FF00FFu));
  Write("Small.png", Png(4, 2, 0xFFu));
  Write("note.txt", "not a picture");
  // The limit is 8192 pixels. Big has exactly that many and waits, while Small with 8 is decoded
  // at once.
  Store().SetDeferredDecodePixels(128 * 64);  // Big is not decoded until drawn
  auto big = Store().LoadTexture("Big");
  auto small = Store().LoadTexture("Small");
  Store().LoadText("note");
  ASSERT_NE(big, nullptr);
  ASSERT_NE(small, nullptr);
  small->FreePixelsAfterUpload();  // now only a render device would hold them
  ASSERT_TRUE(small->PixelsFreed());
  EXPECT_EQ(Store().LiveTextures().count, 2u);
  // Four bytes per pixel for both: (8192 + 8) * 4 = 32800, although neither has its pixels in
  // memory as a plain decoded picture would. The text is not counted.
  EXPECT_EQ(Store().LiveTextures().bytes, (128u * 64u + 4u * 2u) * 4u);

  // One texture leaves by release and the other by destruction; both must vanish from the count.
  Store().Release(*big);
  Object::Destroy(small.get());
  EXPECT_EQ(Store().LiveTextures().count, 0u);
  EXPECT_EQ(Store().LiveTextures().bytes, 0u);
}

TEST_F(ResourceStoreTest, SetRootForgetsEverything) {
  Write("note.txt", "old");
  Folder().Write("other/note.txt", "new");
  auto old = Store().LoadText("note");
  Store().SetRoot(Folder().Path() / "other");
  EXPECT_EQ(Store().LoadedCount(), 0u);
  EXPECT_EQ(Store().LoadText("note")->Text(), "new");
  // Changing the root makes the store forget its assets but does not destroy them for those who
  // hold them.
  EXPECT_TRUE(old->IsAlive());
}

TEST_F(ResourceStoreTest, SpritesAreCutByTheDescription) {
  Write("UI/Buttons.png", Png(128, 64, 0x00FF00FFu));
  Write("UI/Buttons.png.meta", TwoSprites);
  Write("Whole.jpg", Jpeg(0xFF0000FFu));
  Write("Whole.jpg.meta", "  spritePixelsToUnits: 50\n  sprites: []\n");
  Write("Bare.png", Png(4, 2, 0xFFu));
  Write("Bare.png.meta", "  sprites: []\n");
  Write("Listless.png", Png(4, 2, 0xFFu));
  // Has a description but no sprites line, which is not the same as an empty list: this gives no
  // sprite, while "sprites: []" gives one for the whole picture.
  Write("Listless.png.meta", "  wrapMode: 1\n");
  Write("Undescribed.png", Png(4, 2, 0xFFu));
  Write("Damaged.png", Png(4, 2, 0xFFu));
  // The x is not a number, so the description cannot be used and must be named in a warning.
  Write("Damaged.png.meta", "sprites:\n- name: a\n  x: zero\n  height: 4\n");

  const auto buttons = Store().LoadSprites("UI/Buttons");
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(buttons[0]->Name(), "left");
  EXPECT_EQ(buttons[0]->GetRect(), Rect(0, 0, 64, 64));
  EXPECT_EQ(buttons[1]->Name(), "right");
  EXPECT_EQ(buttons[1]->GetRect(), Rect(64, 0, 64, 64));
  // The rectangle as a share of the 128 x 64 picture: x and width are 64 / 128 = 0.5, and the
  // height is 64 / 64 = 1.
  EXPECT_EQ(buttons[1]->UvRect(), Rect(0.5f, 0, 0.5f, 1));
  // The 100 in the description does not appear on sprites from a list; only a whole-picture sprite
  // carries that value.
  EXPECT_EQ(buttons[1]->PixelsPerUnit(), 0.0f);
  EXPECT_EQ(buttons[1]->Pivot(), Vector2(0.5f, 0.5f));
  EXPECT_EQ(buttons[0]->GetTexture(), Store().LoadTexture("UI/Buttons"));
  EXPECT_EQ(buttons[1]->GetTexture(), buttons[0]->GetTexture());
  EXPECT_EQ(Store().LoadSprites("UI/Buttons"), buttons);
  EXPECT_EQ(Store().Load(AssetKind::Sprite, "UI/Buttons"), buttons[0]);

  struct Whole {
    const char* path;
    float pixelsPerUnit;
    Rect rect;
  };
  // Bare has no units line and gets 100, while Whole takes the 50 from its description. Both
  // rectangles are the full size of the picture.
  for (const Whole& c : {Whole{"Whole", 50, {0, 0, 8, 8}}, Whole{"Bare", 100, {0, 0, 4, 2}}}) {
    SCOPED_TRACE(c.path);
    const auto whole = Store().LoadSprites(c.path);
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_EQ(whole[0]->Name(), c.path);
    EXPECT_EQ(whole[0]->GetRect(), c.rect);
    EXPECT_EQ(whole[0]->PixelsPerUnit(), c.pixelsPerUnit);
  }
  EXPECT_TRUE(Store().LoadSprites("Listless").empty());
  EXPECT_TRUE(Store().LoadSprites("Undescribed").empty());
  EXPECT_TRUE(Store().LoadSprites("Missing").empty());
  // Checked before the damaged description is read, so it covers the missing and undescribed
  // pictures above.
  EXPECT_TRUE(Engine().LogLines().empty());

  EXPECT_TRUE(Store().LoadSprites("Damaged").empty());
  EXPECT_TRUE(Engine().HasLog(LogLevel::Warning, "Damaged.png.meta"));
}

TEST_F(ResourceStoreTest, LeadingSlashOfASpriteKeyIsTheRoot) {
  Write("Bare.png", Png(4, 2, 0xFFu));
  Write("Bare.png.meta", "sprites: []\n");
  const auto sprites = Store().LoadSprites("/Bare");
  ASSERT_EQ(sprites.size(), 1u);
  EXPECT_EQ(Store().LoadSprites("Bare"), sprites);
  // Only one leading slash is dropped; what is left of this key still starts with one and is
  // refused. Textures do not have this allowance at all.
  EXPECT_TRUE(Store().LoadSprites("//Bare").empty());
  EXPECT_EQ(Store().LoadTexture("/Bare"), nullptr);
}

TEST_F(ResourceStoreTest, ReleasingATextureOrOneOfItsSpritesForgetsTheList) {
  Write("UI/Buttons.png", Png(128, 64, 0x00FF00FFu));
  Write("UI/Buttons.png.meta", TwoSprites);
  const auto first = Store().LoadSprites("UI/Buttons");
  ASSERT_EQ(first.size(), 2u);

  // Releasing the second sprite makes the store forget the whole list, but not the texture: the
  // next load cuts new sprites from the same picture.
  Store().Release(*first[1]);
  EXPECT_FALSE(first[1]->IsAlive());
  const auto second = Store().LoadSprites("UI/Buttons");
  ASSERT_EQ(second.size(), 2u);
  EXPECT_NE(second[0], first[0]);
  EXPECT_EQ(second[0]->GetTexture(), first[0]->GetTexture());

  // The sprites in second still hold the texture, so the raw pointer is valid. Destroying it also
  // drops the list cut from it, which leaves the store empty.
  Object::Destroy(second[0]->GetTexture().get());
  EXPECT_EQ(Store().LoadedCount(), 0u);
  const auto third = Store().LoadSprites("UI/Buttons");
  ASSERT_EQ(third.size(), 2u);
  EXPECT_NE(third[0], second[0]);
  EXPECT_TRUE(third[0]->GetTexture()->IsAlive());
  // The new texture was read from the file again and has its full size.
  EXPECT_EQ(third[0]->GetTexture()->Width(), 128);
}

TEST_F(ResourceStoreTest, TemplatesAreFoundByCheckedPath) {
  TemplateRegistry::Register(Template("UI/Star", [](SceneObject&) {}));
  // Registered under a path that leaves the root. It exists in the registry, so a null result
  // below shows that the path check comes before the lookup.
  TemplateRegistry::Register(Template("../Star", [](SceneObject&) {}));
  ASSERT_NE(Store().LoadTemplate("UI/Star"), nullptr);
  EXPECT_EQ(Store().LoadTemplate("UI/Star")->Name(), "UI/Star");
  EXPECT_EQ(Store().LoadTemplate("UI/Moon"), nullptr);
  EXPECT_EQ(Store().LoadTemplate("../Star"), nullptr);
}

// Tools and pure tests run the store with no engine at all.
TEST(ResourceStoreWithoutEngineTest, DestroyedAssetsAreLoadedAfresh) {
  testing::TempFolder folder;
  folder.Write("note.txt", "first");
  // The root is given to the constructor here, since no engine is there to own a store.
  ResourceStore store(folder.Path());
  auto note = store.LoadText("note");
  ASSERT_NE(note, nullptr);
  // Even with no engine running, destruction must mark the asset so that the store does not hand
  // it out again.
  Object::Destroy(note.get());
  folder.Write("note.txt", "second");
  auto again = store.LoadText("note");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->Text(), "second");
}

}  // namespace
}  // namespace dots::platform
