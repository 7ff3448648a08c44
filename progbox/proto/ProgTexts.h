#pragma once
// The texts that the programmer shows, exactly as users know them.
namespace sfk::progtext {

// Start procedure
inline constexpr const char* Connecting = "Установка связи";
inline constexpr const char* OpStatus = "запрос статуса";
inline constexpr const char* OpRead = "чтение конфигурации";
inline constexpr const char* OpWrite = "запись конфигурации";
inline constexpr const char* OpReadClock = "чтение даты/времени";
inline constexpr const char* OpSetClock = "запись даты/времени";
inline constexpr const char* InvalidRequest = "Invalid request.";
inline constexpr const char* NoPort = "Не выбран COM-порт!";
inline constexpr const char* PortOpenError =
    "Ошибка открытия порта. Возможно, устройство не поддерживается.";
inline constexpr const char* NoPorts = "Нет доступных COM-портов!";
inline constexpr const char* Ready = "Готов к программированию";
inline constexpr const char* TooLarge = "Размер данных слишком велик!";

// Commands sent
inline constexpr const char* Connected = "Связь установлена";
inline constexpr const char* Reading = "Чтение конфигурации...";
inline constexpr const char* Verifying = "Чтение конфигурации (верификация записанных данных)...";
inline constexpr const char* Writing = "Запись конфигурации...";
inline constexpr const char* ReadingClock = "Чтение даты/времени";
inline constexpr const char* SettingClock = "Запись даты/времени в устройство";
inline constexpr const char* ReadingStatus = "Чтение статуса устройства";

// Outcomes
inline constexpr const char* ReadDone = "Чтение закончено";
inline constexpr const char* WriteDone = "Программирование успешно завершено";
inline constexpr const char* ReadError = "Ошибка чтения!";
inline constexpr const char* VerifyError = "Ошибка верификации!";
inline constexpr const char* WriteError = "Ошибка записи!";
inline constexpr const char* NoLink = "Нет связи с устройством";
inline constexpr const char* Aborted = "Операция прервана";
inline constexpr const char* Cancelled = "Операция отменена";
inline constexpr const char* StatusRead = "Прочитан статус устройства";

// Device-kind questions
inline constexpr const char* QuestionCaption = "Programmator";
inline constexpr const char* AskWriteZvuIntoController =
    "Устройство сообщает, что является контроллером %s.\n\rЗапись в него конфигурации ЗВУ "
    "может привести к фатальным последствиям!\n\rВы уверены, что нужно произвести запись?";
inline constexpr const char* AskWriteSfkIntoZvu =
    "Устройство сообщает, что является %s.\n\rЗапись в него конфигурации СФК может привести к "
    "фатальным последствиям!\n\rВы уверены, что нужно произвести запись?";
inline constexpr const char* AskWriteZvuIntoUnknown =
    "Устройство не идентифицировано.\n\rЗапись в него конфигурации ЗВУ может привести к "
    "фатальным последствиям!\n\rВы уверены, что нужно произвести запись?";
inline constexpr const char* AskReadZvuFromController =
    "Устройство сообщает, что является контроллером %s.\n\rЧтение конфигурации в проект ЗВУ "
    "может происходить с ошибками.\n\rВы уверены, что необходимо выполнить чтение?";
inline constexpr const char* AskReadSfkFromZvu =
    "Устройство сообщает, что является %s.\n\rЧтение конфигурации в проект СФК может "
    "происходить с ошибками.\n\rВы уверены, что необходимо выполнить чтение?";
inline constexpr const char* AskReadZvuFromUnknown =
    "Устройство не идентифицировано.\n\rЧтение конфигурации в проект ЗВУ может происходить с "
    "ошибками.\n\rВы уверены, что необходимо выполнить чтение?";

} // namespace sfk::progtext
