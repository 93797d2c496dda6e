/*
 * Strips forbidden characters from a typed file name and reports whether what is left is a valid
 * name.
 */
#include <editor_core/widgets/FileNameValidator.h>

#include <editor_core/fs/PathUtils.h>

namespace core {

FileNameValidator::FileNameValidator(QObject *parent)
    : QValidator(parent)
{
}

QValidator::State FileNameValidator::validate(QString &input, int &pos) const
{
    QString kept;
    kept.reserve(input.size());
    int kept_pos = pos;
    for (int i = 0; i < input.size(); ++i) {
        if (isForbiddenInFileName(input[i])) {
            // The cursor moves back once per removed character before it: removing index 1 from a
            // 3-character text with the cursor at 3 leaves it at 2.
            if (i < pos)
                --kept_pos;
        } else {
            kept += input[i];
        }
    }
    input = kept;
    pos = kept_pos;
    // Intermediate rather than Invalid, so an unfinished name stays in the editor.
    return isValidFileName(input) ? Acceptable : Intermediate;
}

void FileNameValidator::fixup(QString &input) const
{
    input = convertToValidFileName(input, QString());
}

} // namespace core
