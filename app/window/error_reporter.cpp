/*
 * Shows the message in a modal error box over parent_ and returns once the user has dismissed it.
 */
#include "error_reporter.h"

#include <QMessageBox>

namespace tobrin::window {

void MessageBoxReporter::Report(const QString& message) {
    QMessageBox::critical(&parent_, QStringLiteral("Tobrin 4.5"), message);
}

}  // namespace tobrin::window
