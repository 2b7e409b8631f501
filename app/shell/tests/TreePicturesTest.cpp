#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "app/shell/TreePictures.h"
#include "ui/Painter.h"

namespace {

std::vector<std::uint8_t> pixels(const ui::Image& strip, int index)
{
    const ui::Image one = strip.copy(ui::Rect::fromSize(16 * index, 0, 16, 16));
    std::vector<std::uint8_t> out;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const ui::Color c = one.pixel(x, y);
            out.insert(out.end(), {c.r, c.g, c.b});
        }
    return out;
}

TEST(TreePictures, MissingStripsAreDrawnAndEveryStateLooksDifferent)
{
    for (int id = 15777; id <= 15779; ++id)
        ui::registerImage(id, ui::Image());
    // A strip that a resource brought stays as it is.
    const ui::Image own = ui::Image::blank(320, 16, {1, 2, 3});
    ui::registerImage(15777, own);
    tree_pictures::registerMissing();

    EXPECT_EQ(ui::Image::fromResource(15777).pixel(5, 5).b, 3);
    for (int id = 15778; id <= 15779; ++id) {
        const ui::Image strip = ui::Image::fromResource(id);
        ASSERT_EQ(strip.size().cx, 320) << id;
        ASSERT_EQ(strip.size().cy, 16) << id;
        // The twelve pictures the tree uses (four states, three change marks).
        std::set<std::vector<std::uint8_t>> seen;
        for (int i = 0; i < 12; ++i)
            seen.insert(pixels(strip, i));
        EXPECT_EQ(seen.size(), 12u) << id;
    }
    // Leaves and folders differ at one and the same state.
    EXPECT_NE(pixels(ui::Image::fromResource(15778), 5), pixels(ui::Image::fromResource(15779), 5));
    for (int id = 15777; id <= 15779; ++id)
        ui::registerImage(id, ui::Image());
}

} // namespace
