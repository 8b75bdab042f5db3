#pragma once

// The digits-only edits of the messenger group: a typed character other than a digit or
// backspace never reaches the edit, and pasted text keeps its digits only.

#include <QObject>
#include <QValidator>

class QLineEdit;

namespace tobrin::window {

class DigitsValidator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& input, int& position) const override;
};

/// Discards the key presses that the digits-only rule does not let through.
class NumberEditKeyPress : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

/// Makes edit digits-only, for typed and pasted text.
void MakeDigitsOnly(QLineEdit& edit);

}  // namespace tobrin::window
