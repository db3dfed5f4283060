/*
 * Checks the visible side of the UI: how rich text is split into styled runs and measured, and how
 * images turn fill, effects, group alpha and UV settings into vertices and colours. The parsing
 * tests call RichText directly and need no scene, while the others build objects on a canvas and
 * read back the computed sizes or meshes. Quad vertices run bottom-left, top-left, top-right,
 * which the index checks rely on.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UIMaterials.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UIFixture.h"

using namespace engine;

namespace atoll_test {
namespace {

// Tags nest, and closing one brings back the style that was active before it. So "c" keeps the
// outer colour and adds bold, while "d" is back to the base colour at size 30.
TEST(RichTextTest, ParsesNestedTagsColoursAndSizes) {
    const Color base = Color::white();
    auto runs = RichText::Parse("a<color=#FF000080>b<b>c</b></color><size=30><i>d</i></size><color=yellow>e", base, 20);
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0], (TextRun{"a", base, false, false, 20}));
    EXPECT_EQ(runs[1].text, "b");
    // The last two hex digits are alpha: 80 is 128, divided by 255.
    EXPECT_EQ(runs[1].color, Color(1, 0, 0, 128.0f / 255.0f));
    EXPECT_EQ(runs[2], (TextRun{"c", runs[1].color, true, false, 20}));
    EXPECT_EQ(runs[3], (TextRun{"d", base, false, true, 30}));
    // The named yellow is slightly warm, not pure (1, 1, 0).
    EXPECT_EQ(runs[4].color, Color(1, 0.92f, 0.016f)) << "a tag left open runs to the end";
}

// Alpha is tracked apart from colour. It stays at 0 for "d" inside the red tag and only changes at
// the next alpha tag, whose hex digits may mix upper and lower case.
TEST(RichTextTest, AnAlphaTagSetsTheAlphaOfTheTextAfterItWhateverItsColour) {
    const Color base(0, 0, 1, 1);
    auto runs = RichText::Parse("ab<alpha=#00>c<color=#FF0000>d</color><alpha=#Ff>e", base, 20);
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0], (TextRun{"ab", base, false, false, 20}));
    EXPECT_EQ(runs[1], (TextRun{"c", Color(0, 0, 1, 0), false, false, 20}));
    EXPECT_EQ(runs[2], (TextRun{"d", Color(1, 0, 0, 0), false, false, 20})) << "a colour tag keeps the alpha";
    EXPECT_EQ(runs[3], (TextRun{"e", base, false, false, 20})) << "the next alpha tag replaces it";
    EXPECT_EQ(RichText::StripTags("a<alpha=#80>b"), "ab");
}

// A tag that cannot be understood is shown literally, along with its closing tag. An unclosed but
// valid tag is still removed, quoted values are accepted, and alpha needs two hex digits and has
// no closing form.
TEST(RichTextTest, MalformedTagsStayAsText) {
    struct Case {
        const char* in;
        const char* shown;
    };
    for (const Case& c : {Case{"1 < 2", "1 < 2"}, Case{"<color=#GG0000>x</color>", "<color=#GG0000>x</color>"},
                          Case{"<color=nocolour>x", "<color=nocolour>x"}, Case{"</b>x", "</b>x"},
                          Case{"<size=-3>x</size>", "<size=-3>x</size>"}, Case{"<u>x</u>", "<u>x</u>"},
                          Case{"<b>x", "x"}, Case{"<color=\"red\">x</color>", "x"}, Case{"<b", "<b"},
                          Case{"<alpha=#0>x", "<alpha=#0>x"}, Case{"<alpha=#GG>x", "<alpha=#GG>x"},
                          Case{"x</alpha>", "x</alpha>"}}) {
        EXPECT_EQ(RichText::StripTags(c.in), c.shown) << c.in;
    }
}

class GraphicsTest : public UIFixture {};

TEST_F(GraphicsTest, TextMeasuresWithTheFixedAdvanceAndPlainTextIgnoresTags) {
    Canvas& canvas = PixelCanvas("Canvas");
    Text& t = UI::CreateUIObject("Label", &canvas.transform()).AddComponent<Text>();
    t.SetFontSize(20);
    t.SetText("ab<size=40>cd</size>\né");
    // A character is half its font size wide, so "ab" takes 20 and "cd" takes 40. The first line
    // is the widest and sets the width.
    EXPECT_FLOAT_EQ(t.preferredWidth(), 2 * 10 + 2 * 20);
    // The height of a line follows its largest run: 40 for the first, 20 for the second.
    EXPECT_FLOAT_EQ(t.preferredHeight(), 40 * Text::kLineHeight + 20 * Text::kLineHeight);
    EXPECT_EQ(t.displayedText(), "abcd\né");
    t.SetRichText(false);
    ASSERT_EQ(t.runs().size(), 1u);
    EXPECT_EQ(t.runs()[0].text, "ab<size=40>cd</size>\né");
}

// One image is changed step by step, so later expectations build on the fill and components set
// earlier.
TEST_F(GraphicsTest, FilledImagesEffectsAndGroupAlphaShapeTheMesh) {
    Canvas& canvas = PixelCanvas("Canvas");
    GameObject& go = Box("Bar", canvas.transform(), 0, 0, 200, 20);
    Image& img = *go.GetComponent<Image>();
    img.type = Image::Type::Filled;
    img.fillMethod = Image::FillMethod::Horizontal;
    img.SetFillAmount(1.5f);
    // Fill is clamped, so 1.5 becomes 1.
    EXPECT_FLOAT_EQ(img.fillAmount(), 1.0f);
    img.SetFillAmount(0.25f);
    auto mesh = img.GetMesh();
    ASSERT_EQ(mesh.size(), 4u);
    // A quarter of the 200 pixel width is 50, and the texture is cut at the same fraction instead
    // of being squeezed.
    EXPECT_FLOAT_EQ(mesh[2].position.x, 50.0f);
    EXPECT_FLOAT_EQ(mesh[2].uv.x, 0.25f);

    auto& grad = go.AddComponent<UIGradient>();
    grad.color1 = Color::red();
    grad.color2 = Color::blue();
    go.AddComponent<Shadow>();
    mesh = img.GetMesh();
    // The shadow doubles the quad to 8 vertices. It is drawn behind, so the copy takes 0 to 3 and
    // the image itself starts at 4.
    ASSERT_EQ(mesh.size(), 8u) << "the shadow copy comes first";
    EXPECT_EQ(mesh[4 + 1].color, Color::red()) << "top-left vertex";
    EXPECT_EQ(mesh[4 + 0].color, Color::blue()) << "bottom-left vertex";
    // The bottom-left corner is at the origin, so the copy's first vertex shows the default shadow
    // offset directly.
    EXPECT_EQ(mesh[0].position, Vector3(1, -1, 0));

    img.material = UIMaterials::Greyscale();
    EXPECT_EQ(img.material->GetFloat("_Greyscale"), 1.0f);
    auto& group = canvas.gameObject().AddComponent<CanvasGroup>();
    group.alpha = 0.5f;
    img.SetColor(Color(1, 1, 1, 0.5f));
    // The image's own alpha and the group's are multiplied: 0.5 * 0.5.
    EXPECT_FLOAT_EQ(img.drawnColor().a, 0.25f);

    auto sprite = Sprite::Create(std::make_shared<Texture2D>(256, 128, "Icons"), Rect(0, 0, 200, 100));
    img.SetSprite(sprite);
    img.SetNativeSize();
    // Native size comes from the sprite's rectangle, not from the 256 by 128 texture that holds
    // it.
    EXPECT_EQ(img.rectTransform().rect().size(), Vector2(200, 100));
    RawImage& raw = UI::CreateUIObject("View", &canvas.transform()).AddComponent<RawImage>();
    raw.renderTexture = std::make_shared<RenderTexture>(RenderTexture{512, 512, 24, "VillageRT"});
    raw.uvRect = Rect(0.25f, 0, 0.5f, 1);
    // The top-right corner is the rectangle's origin plus its size: 0.25 + 0.5 across and 0 + 1
    // up.
    EXPECT_EQ(raw.GetMesh()[2].uv, Vector2(0.75f, 1));
}

}  // namespace
}  // namespace atoll_test
