#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace kestrin {

// A question that wants a typed answer. A prompt of several lines (the review's reservation
// summary and free-room list) is shown in a fixed-pitch, scrollable text ("promptText") above
// its last line ("promptLine") and the answer field ("answer").
class TextQuestionDialog : public QDialog
{
    Q_OBJECT

public:
    TextQuestionDialog(const QString& prompt, const QString& title, const QString& defaultText,
                       QWidget* parent = nullptr);

    QString answer() const;

private:
    QPlainTextEdit* m_promptText;
    QLabel* m_promptLine;
    QLineEdit* m_answer;
};

} // namespace kestrin
