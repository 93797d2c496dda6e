#pragma once

#include <QDialog>

class QString;
class QWidget;

namespace build {

// The "Output File Collision" dialog: shows two different source files meant for one output
// file and reports which one the user wants. It cannot be dismissed any other way: Escape and
// close requests are ignored. Hiding and deleting it is the receiver's job.
class DiffFilesWidget : public QDialog
{
    Q_OBJECT

public:
    enum class Choice : int {
        First = 0,  // keep the first file
        Second = 1, // use the second file
    };

    DiffFilesWidget(const QString &first_path, const QString &second_path, const QString &output_path,
                    QWidget *parent = nullptr);
    ~DiffFilesWidget() override;

    // Does nothing: only the two buttons end the question.
    void reject() override;

signals:
    // Once per click of "Use First" or "Use Second".
    void selected(build::DiffFilesWidget::Choice v);
};

} // namespace build
