#pragma once
// The pictures of the parameter tree's items: three strips of 20 pictures
// of 16 x 16 (ids 15777, 15778 and 15779), drawn here and registered for
// every id that no resource brought. Within a strip the index is the base
// plus the state (0-3, a coloured corner) plus the change mark (0, 4: changed,
// 8: invalid).
namespace tree_pictures {

constexpr int kFirstStrip = 15777;
constexpr int kStripCount = 3;
constexpr int kPerStrip = 20;
constexpr int kSize = 16;

void registerMissing();

} // namespace tree_pictures
