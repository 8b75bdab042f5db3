/*
 * Keeps a line edit to digits by two routes: an event filter swallows unwanted key presses before
 * the edit sees them, and a validator strips the text that arrives in other ways, such as a paste.
 */
#include "number_edit.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "app/window/digits_filter.h"

namespace tobrin::window {

QValidator::State DigitsValidator::validate(QString& input, int& position) const {
    // Taken before input is overwritten: the cursor must move back by the characters dropped in
    // front of it. With "1a2b" and the cursor at 3, "1a2" keeps two digits, so it lands at 2.
    const std::string before = input.left(position).toStdString();
    input = QString::fromStdString(KeepDigits(input.toStdString()));
    position = static_cast<int>(KeepDigits(before).size());
    return Acceptable;
}

bool NumberEditKeyPress::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto* key = static_cast<const QKeyEvent*>(event);
    // Keys without a character (arrows, Delete) and shortcuts (paste goes through the
    // validator) are not typed characters.
    if (key->text().isEmpty() || key->key() == Qt::Key_Delete || (key->modifiers() & Qt::ControlModifier)) {
        return false;
    }
    const QList<uint> typed = key->text().toUcs4();
    // Returning true ends the event here, so the edit never gets the key press.
    return !PassesDigitsFilter(static_cast<char32_t>(typed.value(0)));
}

void MakeDigitsOnly(QLineEdit& edit) {
    // The edit is the parent of both objects, which therefore live exactly as long as it does.
    edit.setValidator(new DigitsValidator(&edit));
    edit.installEventFilter(new NumberEditKeyPress(&edit));
}

}  // namespace tobrin::window
