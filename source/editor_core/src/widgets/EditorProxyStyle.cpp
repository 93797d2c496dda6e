#include <editor_core/widgets/EditorProxyStyle.h>

#include <QStyleFactory>

EditorProxyStyle::EditorProxyStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
}

int EditorProxyStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                                QStyleHintReturn *returnData) const
{
    switch (hint) {
    case SH_ItemView_ActivateItemOnSingleClick:
        // A click selects an asset or node, a double click opens it: a desktop set to open on
        // a single click would load a world at every selection.
        return 0;
    case SH_Slider_AbsoluteSetButtons:
        // A click on a slider's groove puts the value there (light meter, brush and value
        // sliders), instead of stepping towards it.
        return Qt::LeftButton;
    case SH_DialogButtonBox_ButtonsHaveIcons:
        // The dark style sheet draws text buttons; the desktop's icons would not match it.
        return 0;
    default:
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}
