#pragma once
// The print command: asks for the passport's file, builds it with a busy indicator and offers
// to open it.
class QString;
class QWidget;

namespace sfk {

class TProject;

// templateFolder: the page template, "HtmlHelp.template" in the program's folder.
void RunPassportCommand(QWidget* parent, const TProject& project, const QString& templateFolder);

} // namespace sfk
