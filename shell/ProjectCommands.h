#pragma once
// The commands that replace or store the whole project: new project from the model menu,
// open (dialog, recent files, command line, dropped files), save and save as.
#include <QString>

namespace sfk {

class TMainForm;
struct TOpenedFile;

// The open dialog's formats, in the pipe form of the program's filters.
inline constexpr const char* OpenFilter =
    "Доступные форматы (*.sfk;*.zvu;*.z0)|*.sfk;*.zvu;*.z0|Проекты СФК-3 (*.sfk)|*.sfk|"
    "Проекты ЗВУ (*.zvu)|*.zvu|Прошивки флэш ЗВУ (*.z0)|*.z0|Все файлы (*.*)|*.*";
inline constexpr const char* SaveFilterController = "Проекты СФК-3 (*.sfk)|*.sfk";
inline constexpr const char* SaveFilterCheeper = "Проекты ЗВУ (*.zvu)|*.zvu";

class TProjectCommands {
public:
    explicit TProjectCommands(TMainForm& form) : form_(form) {}

    // A pick in the model menu: index into the model list, -1 for "ЗВУ-1".
    void ModelPicked(int index);
    // "Открыть…": the open dialog, then the file.
    void OpenWithDialog();
    // A recent-file item: a file gone meanwhile is reported and removed from the list.
    void OpenRecent(const QString& name);
    // Opens a file of any kind; false when nothing was opened (missing, cancelled).
    bool OpenProjectFile(const QString& name);
    void Save();
    void SaveAs();
    // Saves under the name; false (and a message) when the file cannot be written.
    bool WriteProjectFile(const QString& name);

private:
    TOpenedFile ReadFile(const QString& name);
    void Install(const QString& name, TOpenedFile& file);
    TMainForm& form_;
};

} // namespace sfk
