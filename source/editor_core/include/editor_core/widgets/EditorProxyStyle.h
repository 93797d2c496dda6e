#pragma once

#include <QProxyStyle>

// The editor's application style: Fusion under the editor's style sheet, so the dark look is the
// same on every desktop, with the behaviours the editor's widgets count on whatever the desktop's
// own settings say.
class EditorProxyStyle : public QProxyStyle
{
    Q_OBJECT

public:
    EditorProxyStyle();

    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
};
