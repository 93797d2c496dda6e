#pragma once

#include <launcher_utils/BuildEnums.h>

#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

namespace build {

// One extra option of a built project's launcher: a choice among items that each stand for some
// command-line arguments, or an on/off check with an argument list per state. The type says
// which part counts; the other part keeps its defaults.
struct LauncherParameter
{
    using Item = QPair<QString, QStringList>; // text shown, arguments it stands for

    struct Choice
    {
        QString label;
        QVector<Item> items;
        int index = 0; // -1: no item chosen
    };

    struct Check
    {
        QString label;
        QStringList off_args;
        QStringList on_args;
        int state = 0; // 0 off, 1 on, -1 no state
    };

    launcher_enums::LauncherParameterType type = launcher_enums::LauncherParameterType::None;
    Choice choice;
    Check check;
};

} // namespace build
