#pragma once

namespace widgets {

// What a treemap needs to know of its item type, specialised next to the item type:
//
//     template <>
//     struct TreemapItemTraits<MyItem>
//     {
//         using Key = ...;  // identifies an item in a selection; Korvane::HashTraits<Key> exists
//         static QString label(const MyItem &item);                  // the rectangle's text
//         static Korvane::KGUID thumbnailGuid(const MyItem &item);   // the asset whose icon it shows
//         static Key key(const MyItem &item);
//     };
//
// The functions may return references into the item.
template <typename T>
struct TreemapItemTraits;

} // namespace widgets
