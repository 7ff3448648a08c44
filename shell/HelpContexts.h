#pragma once
// Which help page explains a window or control, by its help context number.
#include <QString>

// The page (with an anchor where the control has its own section) for a context number;
// empty for a number no page answers.
QString HelpTopicOfContext(int context);
// The page shown by the help command and for unknown numbers.
QString HelpDefaultTopic();
