#pragma once

#include <QValidator>

namespace core {

// Keeps a line edit's text a valid file name as it is typed: the characters that
// convertToValidFileName strips are dropped (the cursor stays after what was typed). An empty
// text, "." and ".." are Intermediate; fixup makes them "_".
class FileNameValidator : public QValidator
{
    Q_OBJECT

public:
    explicit FileNameValidator(QObject *parent = nullptr);

    State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;
};

} // namespace core
