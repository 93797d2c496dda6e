#pragma once

#include <packages/addon/Meta.h>

#include <editor_core/models/TreeItem.h>

#include <korvane/KorvaneString.h>

#include <cstdint>

namespace pkg::addon {

class IconProvier;

// Roles that the rows of the add-on list and of an add-on's file tree answer.
enum ItemRole : int {
    // The add-on's store id on a list row; the asset GUID (Korvane::KGUID, empty for a plain
    // file) on a file row.
    IdRole = Qt::UserRole + 1,
    // The path relative to the project folder (a directory's ends with "/").
    PathRole = Qt::UserRole + 2,
    // True on a directory row.
    DirectoryRole = Qt::UserRole + 3,
    // True on the row of an editor plug-in library.
    EditorPluginRole = Qt::UserRole + 4,
    // The name of the add-on's meta file on a list row: how the presenter addresses the add-on.
    MetaFileRole = Qt::UserRole + 5,
};

// The bytes an entry counts for: its size, or 0 for a negative size that a broken meta gives.
uint64_t entryBytes(const Meta::EntryInfo &entry);

// One installed add-on in the add-on list: its name, with its store id and its meta file.
class ListItem : public core::TreeItem
{
public:
    explicit ListItem(Meta meta);

    QVariant data(int column, int role) const override;
    Qt::ItemFlags flags(int column) const override;

private:
    Meta meta_;
};

// A directory of an add-on's file tree.
class TreeDir : public core::TreeItem
{
public:
    // `path` ends with "/"; the icon provider is not owned.
    TreeDir(Korvane::String path, IconProvier *icon_provider);

    QVariant data(int column, int role) const override;
    Qt::ItemFlags flags(int column) const override;

private:
    Korvane::String path_;
    IconProvier *icon_provider_;
};

// An asset or plain file of an add-on's file tree: its name with its size.
class TreeItem : public core::TreeItem
{
public:
    // The icon provider is not owned.
    TreeItem(Meta::EntryInfo entry, IconProvier *icon_provider);

    QVariant data(int column, int role) const override;
    Qt::ItemFlags flags(int column) const override;

private:
    Meta::EntryInfo entry_;
    IconProvier *icon_provider_;
};

} // namespace pkg::addon
