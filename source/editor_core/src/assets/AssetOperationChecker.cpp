/*
 * Supplies the default warning shown before assets are deleted permanently, translated under the
 * as::AssetOperationCheckerDefault context.
 */
#include <editor_core/assets/AssetOperationChecker.h>

#include <QCoreApplication>

namespace as {

MessageInfo AssetOperationCheckerDefault::deleteAssetsPermanentlyMessage()
{
    return {MessageInfo::Level::Warning,
            QCoreApplication::translate("as::AssetOperationCheckerDefault",
                                        "The selected assets will be deleted permanently. You cannot undo this action.")};
}

} // namespace as
