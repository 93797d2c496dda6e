#pragma once

#include <QString>

namespace as {
class Asset;
}

namespace cs {

// What a C# source of the project holds.
enum CSharpFileType
{
    // Declares a class derived from `Component`: the file's base name is the component's name.
    ComponentFile = 0,
    // Anything else: helpers, plain classes, unreadable files.
    OtherFile = 1,
};

// The kind of the source at `path` (a ".cs" file).
int getCSharpFileType(const QString &path);
// The kind of a C# asset of the editor's asset manager.
int getCSharpFileType(const as::Asset &asset);
// Whether no component file of the running C# component manager has `name` as its base name.
bool isUniqueCSharpComponentName(const QString &name);
// Whether `name` can name a component class: a C# identifier that is not a keyword.
bool isValidCSharpComponentName(const QString &name);

} // namespace cs
