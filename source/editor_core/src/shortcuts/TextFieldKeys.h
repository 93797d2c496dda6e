#pragma once

#include <QKeySequence>
#include <QList>

#include <functional>

class QKeyEvent;
class QObject;

namespace sh {

// The keys text fields edit, select and move the cursor with on one desktop or another, and whose
// they are while a field has the focus. Qt's fields know only the bindings of the desktop they
// run on (the X11 desktops redo with Ctrl+Shift+Z alone, Windows with Ctrl+Y too), and read a key
// by the character it types: a field here keeps the keys of every desktop and, where its own
// desktop would leave one undone, does what the other desktop does with it; a key that types
// another script's letter reads as the Latin key at its place (Ctrl+Я under a Russian layout is
// Ctrl+Z). The world reads keys by their place: a key whose place is a field's key under a US
// layout is kept from the world too (Ctrl with the French W, at Z's place), while the field does
// with it what its character says. A read-only field keeps only what it uses (select, copy,
// cursor moves): what edits goes on to the world.
class TextFieldKeys
{
public:
    // A desktop's bindings of a standard key, as QKeySequence::keyBindings gives them.
    using Bindings = std::function<QList<QKeySequence>(QKeySequence::StandardKey)>;

    // The fields of the desktop run on edit with `desktop`'s bindings: Qt's own, outside tests.
    explicit TextFieldKeys(Bindings desktop = &QKeySequence::keyBindings);

    // Whose a press is when it reaches `receiver`.
    enum class Owner
    {
        Unknown,  // no text field's key: the widget says whether it takes it
        Field,
        World,    // an editing key of a read-only field
    };
    Owner owner(const QObject *receiver, const QKeyEvent *event) const;

    // For a key the field keeps and its desktop leaves undone there, the combination (modifiers
    // and key) with which that desktop does the same; 0 otherwise.
    int desktopCombination(const QObject *receiver, const QKeyEvent *event) const;

private:
    // What the event's modifiers with `key` (Qt::Key) do in a field on any desktop; false for keys
    // that are no field's.
    bool meaning(const QKeyEvent *event, int key, QKeySequence::StandardKey &standard_key) const;

    Bindings desktop_;
};

} // namespace sh
