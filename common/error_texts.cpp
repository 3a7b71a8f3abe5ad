/*
 * Holds the shared error texts as three-language records, each converted from its UTF-8 literals
 * when the object is constructed at start-up. GetLangText then picks the entry to show, so
 * initializers of static objects in other files must not rely on these records being ready.
 */
#include "common/error_texts.h"

namespace common {

// The arguments run English, German, Russian, while LangIndex counts Russian as 1 and German as 2.
// The extern declarations in the header give these const objects external linkage.
const MultiLangText kInitComError{"InitCom error !", "IntCom Fehler !", "Ошибка инициации передачи данных !"};
const MultiLangText kPortNotAvailable{"Communication port not available !", "Kein Anschluss !",
                                      "Порт передачи данных не доступен !"};
const MultiLangText kConnectUsbBox{"Please connect the PCU40 !", "Bitte verbinden Sie das PCU40 !",
                                   "Пожалуйста подключите PCU40 !"};
// A letter must exist in its language's code page or it turns into '?'; the German ü becomes the
// byte 0xFC.
const MultiLangText kTxError{"Data transfer (Tx) error:", "Datenübertragungsfehler (Tx):",
                             "Ошибка передачи данных (Tx):"};
const MultiLangText kRxError{"Data transfer (Rx) error:", "Datenübertragungsfehler (Rx):",
                             "Ошибка передачи данных (Rx):"};
const MultiLangText kRxOverrun{"RxBuffer overrun !", "RxBuffer überfüllt !", "Переполнение буфера Rx !"};
const MultiLangText kTimeoutError{"Timeout error !", "Zeitüberschreitungsfehler !", "Ошибка таймаута !"};
const MultiLangText kUsbBoxDisconnected{"PCU40 disconnected !", "Das PCU40 getrennt !", "PCU40 отключившийся !"};
const MultiLangText kComProgramError{"Com_Program error:", "Übertragungsprogrammfehler !", "Ошибка в COM_программе !"};
const MultiLangText kDirectoryEmpty{"Directory empty !", "Verzeichnis leer !", "Каталог пуст !"};
const MultiLangText kProgramError{"Program error !", "Programmfehler !", "Ошибка в программе !"};
const MultiLangText kIncompatibleVersion{"Not available, incompatible software version !",
                                         "Unmöglich, inkompatible software version !",
                                         "Не возможно, не роботает с этой версией софтвера прибора !"};
const MultiLangText kDefaultsUsed{"The default parameters are used !", "Default Einstellungen !",
                                  "Используются параметры по умолчанию !"};
const MultiLangText kErrorCaption{"Error !", "Achtung !", "Ошибка !"};

}  // namespace common
