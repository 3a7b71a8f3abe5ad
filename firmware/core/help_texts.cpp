// The help texts, written for the help pages: a title at x 64, a blank
// line, then the text in words the renderer wraps. Keywords such as 2.1,
// .imp. or minlev are put in by the renderer from the device's identity.
#include "firmware/core/help_texts.h"

#include "firmware/core/lcd_literal.h"

namespace firmware {
namespace {

// An entry's place in the table is its id: the first is 2001, and the renderer subtracts 2001 to
// find the index. The numbers in the comments are labels for the reader only. Inserting or
// removing an entry in the middle shifts the texts of all later ids, so new ones go at the end,
// now 2080. In each pair English comes first and German second. In "\t064HELP\n\nThe" the tab puts
// the title at x 64, the first line feed returns to the margin and the second leaves an empty line
// before the body.
constexpr TextPair kTextsA[] = {
    // 2001
    {"\t064HELP\n\nThe help key shows the help page of the screen or menu item. PAGE keys lead to further pages, ESC goes back."_lcd,
     "\t064HILFE\n\nDie Hilfetaste zeigt die Hilfeseite des Bildschirms oder Menüpunkts. SEITE Tasten führen weiter, ESC geht zurück."_lcd},
    // 2002
    {"\t064HELP MENU\n\nSelect a subject with the arrow keys and press ENTER. ESC returns to the previous page."_lcd,
     "\t064HILFE MENÜ\n\nThema mit den Pfeiltasten wählen und ENTER drücken. ESC führt zur vorigen Seite."_lcd},
    // 2003
    {"\t064SOFT KEYS\n\nThe six keys F1 to F6 below the display carry the functions shown above them on the bottom row."_lcd,
     "\t064SOFTKEYS\n\nDie sechs Tasten F1 bis F6 unter dem Display haben die Funktionen, die darüber in der untersten Zeile stehen."_lcd},
    // 2004
    {"\t064MARGIN PREDICTION\n\nThe predicted noise margin of the system at the measured loss and noise. A positive margin means the system will work on this pair."_lcd,
     "\t064STÖRABSTANDSPROGNOSE\n\nDer erwartete Störabstand des Systems bei der gemessenen Dämpfung und Störung. Ein positiver Wert bedeutet: das System arbeitet auf diesem Paar."_lcd},
    // 2005
    {"\t064LOSS RESULT\n\nThe insertion loss of the pair at the test frequencies, compared with the limits of the system."_lcd,
     "\t064DÄMPFUNGSERGEBNIS\n\nDie Einfügungsdämpfung des Paares bei den Testfrequenzen, verglichen mit den Grenzwerten des Systems."_lcd},
    // 2006
    {"\t064NOISE RESULT\n\nThe wideband noise and the noise spectrum of the pair, compared with the limits of the system."_lcd,
     "\t064STÖRUNGSERGEBNIS\n\nDas Breitbandrauschen und das Störspektrum des Paares, verglichen mit den Grenzwerten des Systems."_lcd},
    // 2007
    {"\t064NOISE MARGIN\n\nThe noise margin is the difference between the received signal to noise ratio and the ratio the system needs for a bit error rate of 1E-7."_lcd,
     "\t064STÖRABSTANDSRESERVE\n\nDie Reserve ist der Unterschied zwischen dem empfangenen Signal-Stör-Verhältnis und dem Verhältnis, das das System für eine Bitfehlerrate von 1E-7 braucht."_lcd},
    // 2008
    {"\t064CODING GAIN TABLE\n\nThe coding gain of the line code is added to the margin. The table lists the gain used for every system."_lcd,
     "\t064CODIERGEWINN TABELLE\n\nDer Codiergewinn des Leitungscodes wird zur Reserve addiert. Die Tabelle zeigt den Gewinn jedes Systems."_lcd},
    // 2009
    {"\t064LINE CAPACITY\n\nThe bit rate the pair can carry with the selected system, worked out from the measured loss and noise of every tone."_lcd,
     "\t064LEITUNGSKAPAZITÄT\n\nDie Bitrate, die das Paar mit dem gewählten System übertragen kann, berechnet aus der gemessenen Dämpfung und Störung jedes Tons."_lcd},
    // 2010
    {"\t064CROSSTALK RESULT\n\nThe near-end and far-end crosstalk between the two tested pairs, compared with the limits of the system."_lcd,
     "\t064NEBENSPRECHERGEBNIS\n\nDas Nah- und Fernnebensprechen zwischen den zwei Paaren, verglichen mit den Grenzwerten des Systems."_lcd},
    // 2011
    {"\t064BALANCE RESULT\n\nThe longitudinal balance of the pair at the test frequencies. Low balance lets noise into the pair."_lcd,
     "\t064SYMMETRIEERGEBNIS\n\nDie Unsymmetriedämpfung des Paares bei den Testfrequenzen. Geringe Symmetrie lässt Störungen in das Paar."_lcd},
    // 2012
    {"\t064IMPEDANCE RESULT\n\nThe input impedance of the pair at the test frequencies. Taps and mismatches show as ripple."_lcd,
     "\t064IMPEDANZERGEBNIS\n\nDie Eingangsimpedanz des Paares bei den Testfrequenzen. Abzweige und Fehlanpassungen zeigen sich als Welligkeit."_lcd},
    // 2013
    {"\t064IMPEDANCE\n\nMeasures the input impedance of the pair from 200 Hz to 2.1 MHz. Leave the far end open or terminated as for service."_lcd,
     "\t064IMPEDANZ\n\nMisst die Eingangsimpedanz des Paares von 200 Hz bis 2.1 MHz. Das ferne Ende offen oder wie im Betrieb abgeschlossen lassen."_lcd},
    // 2014
    {"\t064RETURN LOSS\n\nMeasures the return loss of the pair against the reference impedance .imp. Ohm. A low value means a mismatch near the unit."_lcd,
     "\t064RÜCKFLUSSDÄMPFUNG\n\nMisst die Rückflussdämpfung gegen die Bezugsimpedanz .imp. Ohm. Ein kleiner Wert zeigt eine Fehlanpassung nahe am Gerät."_lcd},
    // 2015
    {"\t064SPECTRUM\n\nShows the noise spectrum of the pair up to 2.1 MHz. Move the cursor with the arrow keys to read a frequency."_lcd,
     "\t064SPEKTRUM\n\nZeigt das Störspektrum des Paares bis 2.1 MHz. Mit den Pfeiltasten den Cursor auf eine Frequenz setzen."_lcd},
    // 2016
    {"\t064RECEIVING\n\nMeasures the level of a tone sent from the far end. Set the line, the impedance (up to maximp Ohm) and the frequency; START begins the measurement."_lcd,
     "\t064EMPFANGEN\n\nMisst den Pegel eines Tones vom fernen Ende. Leitung, Impedanz (bis maximp Ohm) und Frequenz einstellen; START beginnt die Messung."_lcd},
    // 2017
    {"\t064TRANSMITTING\n\nSends a tone of the set frequency and level into the pair for a receiver at the far end. The lowest level is minlev dBm."_lcd,
     "\t064SENDEN\n\nSendet einen Ton mit der eingestellten Frequenz und dem Pegel in das Paar. Der kleinste Pegel ist minlev dBm."_lcd},
    // 2018
    {"\t064INSERTION LOSS\n\nMeasures the loss of the pair with a generator at the far end, at one frequency, ten frequencies or as a sweep up to 2.1 MHz."_lcd,
     "\t064EINFÜGUNGSDÄMPFUNG\n\nMisst die Dämpfung des Paares mit einem Generator am fernen Ende, bei einer, zehn Frequenzen oder gewobbelt bis 2.1 MHz."_lcd},
    // 2019
    {"\t064BALANCE\n\nMeasures the longitudinal conversion loss (LCL) of the pair against earth. Connect the earth lead."_lcd,
     "\t064UNSYMMETRIEDÄMPFUNG\n\nMisst die Unsymmetriedämpfung (LCL) des Paares gegen Erde. Die Erdleitung anschließen."_lcd},
    // 2020
    {"\t064NEAR-END XTALK\n\nSends on L1 and measures on L2 at the same end. Both pairs are terminated with .imp. Ohm."_lcd,
     "\t064NAHNEBENSPRECHEN\n\nSendet auf L1 und misst auf L2 am gleichen Ende. Beide Paare sind mit .imp. Ohm abgeschlossen."_lcd},
    // 2021
    {"\t064MICRO INTERRUPTIONS SCREEN\n\nThe trace shows the level, the table counts the interruptions by duration."_lcd,
     "\t064MIKROUNTERBRECHUNGEN BILD\n\nDie Kurve zeigt den Pegel, die Tabelle zählt die Unterbrechungen nach Dauer."_lcd},
    // 2022
    {"\t064TRANSMITTING KEYS\n\nF1 to F5 set the frequency, the level, the line, the impedance and the range. START switches the generator on and off."_lcd,
     "\t064TASTEN SENDEN\n\nF1 bis F5 stellen Frequenz, Pegel, Leitung, Impedanz und Bereich ein. START schaltet den Generator ein und aus."_lcd},
    // 2023
    {"\t064RECEIVING, TERMINATED\n\nThe input is terminated with the set impedance. Use it at the end of the pair."_lcd,
     "\t064EMPFANGEN, ABGESCHLOSSEN\n\nDer Eingang ist mit der eingestellten Impedanz abgeschlossen. Am Ende des Paares verwenden."_lcd},
    // 2024
    {"\t064RECEIVING, HIGH IMPEDANCE\n\nThe input bridges the pair without loading it. Use it on a pair in service."_lcd,
     "\t064EMPFANGEN, HOCHOHMIG\n\nDer Eingang liegt hochohmig am Paar und belastet es nicht. Auf einem Paar in Betrieb verwenden."_lcd},
    // 2025
    {"\t064LOSS SWEEP\n\nThe loss over the range of the sweep. The cursor reads the loss at one frequency."_lcd,
     "\t064DÄMPFUNG GEWOBBELT\n\nDie Dämpfung über den Wobbelbereich. Der Cursor zeigt die Dämpfung bei einer Frequenz."_lcd},
    // 2026
    {"\t064INSERTION LOSS KEYS\n\nF1 saves the result, F3 to F5 set line, impedance and frequency. START measures again."_lcd,
     "\t064TASTEN DÄMPFUNG\n\nF1 speichert das Ergebnis, F3 bis F5 stellen Leitung, Impedanz und Frequenz ein. START misst neu."_lcd},
    // 2027
    {"\t064NEAR-END XTALK KEYS\n\nF1 saves the result, F4 and F5 set impedance and frequency. START measures again."_lcd,
     "\t064TASTEN NAHNEBENSPRECHEN\n\nF1 speichert das Ergebnis, F4 und F5 stellen Impedanz und Frequenz ein. START misst neu."_lcd},
    // 2028
    {"\t064BALANCE KEYS\n\nF1 saves the result, F3 sets the line, F5 the frequency. A balance above 50 dB is good."_lcd,
     "\t064TASTEN SYMMETRIE\n\nF1 speichert, F3 wählt die Leitung, F5 die Frequenz. Über 50 dB ist die Symmetrie gut."_lcd},
    // 2029
    {"\t064RETURN LOSS KEYS\n\nF1 saves the result, F4 sets the reference impedance, F5 the frequency."_lcd,
     "\t064TASTEN RÜCKFLUSS\n\nF1 speichert, F4 wählt die Bezugsimpedanz, F5 die Frequenz."_lcd},
    // 2030
    {"\t064IMPEDANCE KEYS\n\nF1 saves the result, F3 sets the line, F5 the frequency. The value is shown as magnitude and angle."_lcd,
     "\t064TASTEN IMPEDANZ\n\nF1 speichert, F3 wählt die Leitung, F5 die Frequenz. Der Wert erscheint als Betrag und Winkel."_lcd},
    // 2031
    {"\t064WIDEBAND NOISE, TERMINATED\n\nThe pair is terminated with .imp. Ohm while the noise is measured through the weighting filter."_lcd,
     "\t064BREITBANDRAUSCHEN, ABGESCHL.\n\nDas Paar ist mit .imp. Ohm abgeschlossen, während das Rauschen durch das Bewertungsfilter gemessen wird."_lcd},
    // 2032
    {"\t064WIDEBAND NOISE, HIGH IMP.\n\nThe noise is measured without loading the pair, for a pair in service."_lcd,
     "\t064BREITBANDRAUSCHEN, HOCHOHMIG\n\nDas Rauschen wird ohne Belastung gemessen, für ein Paar in Betrieb."_lcd},
    // 2033
    {"\t064IMPULSE NOISE, TERMINATED\n\nCounts the impulses above the threshold over the set time with the pair terminated."_lcd,
     "\t064IMPULSSTÖRUNGEN, ABGESCHL.\n\nZählt die Impulse über der Schwelle in der eingestellten Zeit bei abgeschlossenem Paar."_lcd},
    // 2034
    {"\t064IMPULSE NOISE, HIGH IMP.\n\nCounts the impulses above the threshold without loading the pair."_lcd,
     "\t064IMPULSSTÖRUNGEN, HOCHOHMIG\n\nZählt die Impulse über der Schwelle ohne Belastung des Paares."_lcd},
    // 2035
    {"\t064NOISE SPECTRUM, TERMINATED\n\nThe spectrum of the noise with the pair terminated with .imp. Ohm."_lcd,
     "\t064STÖRSPEKTRUM, ABGESCHL.\n\nDas Störspektrum bei mit .imp. Ohm abgeschlossenem Paar."_lcd},
    // 2036
    {"\t064NOISE SPECTRUM, HIGH IMP.\n\nThe spectrum of the noise without loading the pair."_lcd,
     "\t064STÖRSPEKTRUM, HOCHOHMIG\n\nDas Störspektrum ohne Belastung des Paares."_lcd},
    // 2037
    {"\t064SPECTRUM ANALYSER, TERMINATED\n\nNORM, PEAK and AVG show the present, the highest and the mean level of every band."_lcd,
     "\t064SPEKTRUMANALYSE, ABGESCHL.\n\nNORM, PEAK und AVG zeigen den aktuellen, den höchsten und den mittleren Pegel jedes Bandes."_lcd},
    // 2038
    {"\t064SPECTRUM ANALYSER, HIGH IMP.\n\nThe analyser bridges the pair; a stored baseline can be shown for comparison."_lcd,
     "\t064SPEKTRUMANALYSE, HOCHOHMIG\n\nDer Analysator liegt hochohmig am Paar; eine gespeicherte Basislinie kann zum Vergleich erscheinen."_lcd},
    // 2039
    {"\t064LOAD COIL DETECTION\n\nLoad coils show as peaks of the impedance below 4 kHz. The number of coils found is shown."_lcd,
     "\t064PUPINSPULEN ERKENNUNG\n\nPupinspulen zeigen sich als Spitzen der Impedanz unter 4 kHz. Die Zahl der Spulen wird angezeigt."_lcd},
    // 2040
    {"\t064AUTO TEST PROGRAMS\n\nSHORT tests loss and noise, LONG adds balance, impedance and crosstalk."_lcd,
     "\t064AUTOMATIK PROGRAMME\n\nSHORT prüft Dämpfung und Störung, LONG zusätzlich Symmetrie, Impedanz und Nebensprechen."_lcd},
    // 2041
    {"\t064ADSL SHORT, ONE LINE\n\nLoss and noise of one pair with the far-end unit, with the predicted ADSL rates."_lcd,
     "\t064ADSL SHORT, EIN PAAR\n\nDämpfung und Störung eines Paares mit dem fernen Gerät und den erwarteten ADSL Raten."_lcd},
    // 2042
    {"\t064ADSL SHORT, TWO LINES\n\nBoth pairs are tested one after the other, with the crosstalk between them."_lcd,
     "\t064ADSL SHORT, ZWEI PAARE\n\nBeide Paare werden nacheinander geprüft, mit dem Nebensprechen zwischen ihnen."_lcd},
    // 2043
    {"\t064ADSL LONG, ONE LINE\n\nThe short test with balance and impedance of the pair."_lcd,
     "\t064ADSL LONG, EIN PAAR\n\nDer kurze Test mit Symmetrie und Impedanz des Paares."_lcd},
    // 2044
    {"\t064ADSL LONG, TWO LINES\n\nThe long test on both pairs with near-end and far-end crosstalk."_lcd,
     "\t064ADSL LONG, ZWEI PAARE\n\nDer lange Test auf beiden Paaren mit Nah- und Fernnebensprechen."_lcd},
    // 2045
    {"\t064MASTER AND SLAVE\n\nThe master runs the test; the slave at the far end answers over the pair."_lcd,
     "\t064MASTER UND SLAVE\n\nDer Master führt den Test; der Slave am fernen Ende antwortet über das Paar."_lcd},
    // 2046
    {"\t064SLAVE MODE\n\nThe unit waits for a master and follows its commands until ESC."_lcd,
     "\t064SLAVE BETRIEB\n\nDas Gerät wartet auf einen Master und folgt seinen Befehlen bis ESC."_lcd},
    // 2047
    {"\t064STANDARD SYSTEMS\n\nChoose a transmission system from the catalogue; its limits are used for the verdict."_lcd,
     "\t064STANDARDSYSTEME\n\nEin Übertragungssystem aus dem Katalog wählen; seine Grenzwerte gelten für das Urteil."_lcd},
    // 2048
    {"\t064USER-DEFINED SYSTEMS\n\nSystems made with the PC parameter editor and loaded into the unit."_lcd,
     "\t064BENUTZERSYSTEME\n\nSysteme, die mit dem PC Parameter Editor erstellt und geladen wurden."_lcd},
    // 2049
    {"\t064SYSTEM INDEPENDENT\n\nTests the pair without the limits of a system."_lcd,
     "\t064SYSTEMUNABHÄNGIG\n\nPrüft das Paar ohne die Grenzwerte eines Systems."_lcd},
    // 2050
    {"\t064ADSL SYSTEMS\n\nADSL, ADSL2 and ADSL2+ over POTS or ISDN, up to 2.1 MHz."_lcd,
     "\t064ADSL SYSTEME\n\nADSL, ADSL2 und ADSL2+ über POTS oder ISDN, bis 2.1 MHz."_lcd},
    // 2051
    {"\t064HDSL SYSTEMS\n\nHDSL on one, two or three pairs."_lcd,
     "\t064HDSL SYSTEME\n\nHDSL auf einem, zwei oder drei Paaren."_lcd},
    // 2052
    {"\t064SHDSL SYSTEMS\n\nSHDSL at the rates of the catalogue on one or two pairs."_lcd,
     "\t064SHDSL SYSTEME\n\nSHDSL mit den Raten des Katalogs auf einem oder zwei Paaren."_lcd},
    // 2053
    {"\t064ISDN SYSTEMS\n\nISDN basic and primary rate access."_lcd,
     "\t064ISDN SYSTEME\n\nISDN Basis- und Primärmultiplexanschluss."_lcd},
    // 2054
    {"\t064VOICE-BAND SYSTEMS\n\nTests at the frequencies of the voice band."_lcd,
     "\t064SPRACHBAND SYSTEME\n\nTests bei den Frequenzen des Sprachbandes."_lcd},
    // 2055
    {"\t064TOVA MEASUREMENT\n\nEstimates the loss of the pair from a test at the far end."_lcd,
     "\t064TOVA MESSUNG\n\nSchätzt die Dämpfung des Paares aus einem Test am fernen Ende."_lcd},
    // 2056
    {"\t064SHORT TEST, ONE LINE\n\nLoss and noise of one pair against the limits of the system."_lcd,
     "\t064SHORT TEST, EIN PAAR\n\nDämpfung und Störung eines Paares gegen die Grenzwerte des Systems."_lcd},
    // 2057
    {"\t064SHORT TEST, TWO LINES\n\nLoss and noise of both pairs and their crosstalk."_lcd,
     "\t064SHORT TEST, ZWEI PAARE\n\nDämpfung und Störung beider Paare und ihr Nebensprechen."_lcd},
    // 2058
    {"\t064LONG TEST, ONE LINE\n\nThe short test with balance and impedance."_lcd,
     "\t064LONG TEST, EIN PAAR\n\nDer kurze Test mit Symmetrie und Impedanz."_lcd},
    // 2059
    {"\t064LONG TEST, TWO LINES\n\nThe long test on both pairs with crosstalk."_lcd,
     "\t064LONG TEST, ZWEI PAARE\n\nDer lange Test auf beiden Paaren mit Nebensprechen."_lcd},
    // 2060
    {"\t064QUICK XTALK\n\nMeasures the crosstalk between two pairs at the same end in one step."_lcd,
     "\t064SCHNELLES NEBENSPRECHEN\n\nMisst das Nebensprechen zwischen zwei Paaren am gleichen Ende in einem Schritt."_lcd},
    // 2061
    {"\t064RESULT GRAPHS\n\nThe PAGE keys show the graphs of a result one after the other."_lcd,
     "\t064ERGEBNISGRAFIKEN\n\nDie SEITE Tasten zeigen die Grafiken eines Ergebnisses nacheinander."_lcd},
    // 2062
    {"\t064CURSOR READOUT\n\nThe arrow keys move the cursor; the value at the cursor is shown above the graph."_lcd,
     "\t064CURSOR ANZEIGE\n\nDie Pfeiltasten bewegen den Cursor; der Wert am Cursor steht über der Grafik."_lcd},
    // 2063
    {"\t064SAVING RESULTS\n\nF1 saves the result with an object name. Stored results stay after power off."_lcd,
     "\t064ERGEBNISSE SPEICHERN\n\nF1 speichert das Ergebnis mit einem Objektnamen. Gespeicherte Ergebnisse bleiben nach dem Ausschalten."_lcd},
    // 2064
    {"\t064STORED RESULTS\n\nLists the saved results; ENTER shows one, DELETE removes it."_lcd,
     "\t064GESPEICHERTE ERGEBNISSE\n\nListet die gespeicherten Ergebnisse; ENTER zeigt eines, DELETE löscht es."_lcd},
    // 2065
    {"\t064SETTINGS\n\nTime, date, operator name, language, power-off time, key sound and display mode."_lcd,
     "\t064EINSTELLUNGEN\n\nZeit, Datum, Bediener, Sprache, Abschaltzeit, Tastenton und Anzeigeart."_lcd},
    // 2066
    {"\t064STATUS & OPTIONS\n\nShows the battery, the options of the unit and the last adjustment."_lcd,
     "\t064STATUS & OPTIONEN\n\nZeigt den Akku, die Optionen des Gerätes und den letzten Abgleich."_lcd},
    // 2067
    {"\t064PC CONTROL\n\nThe unit is controlled by the PC program over the serial cable."_lcd,
     "\t064PC STEUERUNG\n\nDas Gerät wird vom PC Programm über das serielle Kabel gesteuert."_lcd},
    // 2068
    {"\t064TONE KEYS\n\nSends a tone to the far end; F6 switches the speaker on to listen."_lcd,
     "\t064TONTASTEN\n\nSendet einen Ton zum fernen Ende; F6 schaltet den Lautsprecher zum Mithören ein."_lcd},
    // 2069
    {"\t064TELEPHONE\n\nTalk to the technician at the far end over the pair. C and D switch the far-end tone."_lcd,
     "\t064TELEFON\n\nSprechen mit dem Techniker am fernen Ende über das Paar. C und D schalten den Ton am fernen Ende."_lcd},
    // 2070
    {"\t064CABLE LIBRARY\n\nHolds the cable types with their loop resistance, capacitance and velocity for the fault location."_lcd,
     "\t064KABEL BIBLIOTHEK\n\nEnthält die Kabeltypen mit Schleifenwiderstand, Kapazität und Geschwindigkeit für die Fehlerortung."_lcd},
    // 2071
    {"\t064CABLE LIBRARY: EDIT\n\nChange the values of a cable type and save them with ENTER."_lcd,
     "\t064KABEL BIBLIOTHEK: ÄNDERN\n\nDie Werte eines Kabeltyps ändern und mit ENTER speichern."_lcd},
    // 2072
    {"\t064CABLE LIBRARY: SELECT\n\nChoose the cable of the pair under test with the arrow keys."_lcd,
     "\t064KABEL BIBLIOTHEK: WAHL\n\nDas Kabel des Prüfpaares mit den Pfeiltasten wählen."_lcd},
    // 2073
    {"\t064BATTERY CARE\n\nCharge the battery fully before long use; regenerate it when the time gets short."_lcd,
     "\t064AKKU PFLEGE\n\nDen Akku vor langem Einsatz voll laden; regenerieren, wenn die Zeit kurz wird."_lcd},
    // 2074
    {"\t064BATTERY MANAGER\n\nFast charging, initialization and regeneration of the battery. Connect the mains adapter and select with the arrow keys."_lcd,
     "\t064AKKU MANAGER\n\nSchnellladen, Initialisieren und Regenerieren des Akkus. Netzteil anschließen und mit den Pfeiltasten wählen."_lcd},
    // 2075
    {"\t064CABLE ENTRY\n\nEnter the name, the resistance per km, the capacitance per km and the temperature factor of the cable."_lcd,
     "\t064KABEL EINGABE\n\nName, Widerstand je km, Kapazität je km und Temperaturfaktor des Kabels eingeben."_lcd},
    // 2076
    {"\t064CALIBRATION\n\nSelf calibration and the yearly adjustment of the boards. Use the calibration set."_lcd,
     "\t064KALIBRIERUNG\n\nSelbstkalibrierung und jährlicher Abgleich der Karten. Den Kalibriersatz verwenden."_lcd},
    // 2077
    {"\t064RESISTANCE 2 WIRE & GND\n\nMeasures the resistance between the wires and from each wire to earth."_lcd,
     "\t064WIDERSTAND 2 ADER & ERDE\n\nMisst den Widerstand zwischen den Adern und von jeder Ader gegen Erde."_lcd},
    // 2078
    {"\t064RESISTANCE DIFFERENCE\n\nThe difference between the resistances of the two wires; a high value shows a bad joint."_lcd,
     "\t064WIDERSTANDSDIFFERENZ\n\nDer Unterschied der Widerstände beider Adern; ein hoher Wert zeigt eine schlechte Verbindung."_lcd},
    // 2079
    {"\t064CAPACITIVE UNBALANCE\n\nThe difference between the capacitances of the wires against earth."_lcd,
     "\t064KAPAZITIVE UNSYMMETRIE\n\nDer Unterschied der Kapazitäten der Adern gegen Erde."_lcd},
};

// Index 0 is id 2101 and index 36 is 2137. Entry 2101 shows how columns are built: "\r030" sets
// the margin, the line feed moves there, "For POTS" is drawn at x 30, and "\t150" moves to x 150,
// where the words "P" and "filter" follow. The 150 is a column and is not drawn. Some titles occur
// twice with different bodies, such as LOOP RESISTANCE at 2115 and 2124 or MUTUAL CAPACITANCE at
// 2121 and 2130, so look an entry up by its id and not by its title.
constexpr TextPair kTextsB[] = {
    // 2101
    {"\t064WIDEBAND NOISE MEASUREMENT\n\nThe wideband noise can be characterized by its level through a weighting filter.\r030\nFor POTS\t150P filter\nFor ISDN\t150E filter\nFor ADSL\t150G filter"_lcd,
     "\t064BREITBANDRAUSCHEN\n\nDas Breitbandrauschen wird durch seinen Pegel hinter einem Bewertungsfilter beschrieben.\r030\nFür POTS\t150P Filter\nFür ISDN\t150E Filter\nFür ADSL\t150G Filter"_lcd},
    // 2102
    {"\t064IMPULSE NOISE\n\nCounts the noise impulses above the threshold in the set time."_lcd,
     "\t064IMPULSSTÖRUNGEN\n\nZählt die Störimpulse über der Schwelle in der eingestellten Zeit."_lcd},
    // 2103
    {"\t064LOAD COIL DETECTION\n\nFinds load coils on the pair from the impedance below 4 kHz."_lcd,
     "\t064PUPINSPULEN ERKENNUNG\n\nFindet Pupinspulen am Paar aus der Impedanz unter 4 kHz."_lcd},
    // 2104
    {"\t064TEST SEQUENCES\n\nRuns a list of single tests one after the other and saves the results together."_lcd,
     "\t064TESTSEQUENZEN\n\nFührt eine Liste von Einzeltests nacheinander aus und speichert die Ergebnisse zusammen."_lcd},
    // 2105
    {"\t064DC VOLTAGE\n\nMeasures the DC voltage between the wires and against earth."_lcd,
     "\t064GLEICHSPANNUNG\n\nMisst die Gleichspannung zwischen den Adern und gegen Erde."_lcd},
    // 2106
    {"\t064DC VOLTAGE RESULT\n\nThe voltages a-b, a-E and b-E. A foreign voltage must be removed before other tests."_lcd,
     "\t064GLEICHSPANNUNG ERGEBNIS\n\nDie Spannungen a-b, a-E und b-E. Fremdspannung vor anderen Tests beseitigen."_lcd},
    // 2107
    {"\t064AC VOLTAGE\n\nMeasures the AC voltage on the wires."_lcd,
     "\t064WECHSELSPANNUNG\n\nMisst die Wechselspannung auf den Adern."_lcd},
    // 2108
    {"\t064TEST LEADS\n\nConnect red to a, black to b and green to earth."_lcd,
     "\t064MESSLEITUNGEN\n\nRot an a, schwarz an b und grün an Erde anschließen."_lcd},
    // 2109
    {"\t064INSULATION RESISTANCE\n\nMeasures the insulation between the wires and against earth with the test voltage."_lcd,
     "\t064ISOLATIONSWIDERSTAND\n\nMisst die Isolation zwischen den Adern und gegen Erde mit der Prüfspannung."_lcd},
    // 2110
    {"\t064INSULATION RESULT\n\nDie Isolation a-b, a-E und b-E. Werte unter 1 MOhm zeigen einen Fehler."_lcd,
     "\t064ISOLATION ERGEBNIS\n\nDie Isolation a-b, a-E und b-E. Werte unter 1 MOhm zeigen einen Fehler."_lcd},
    // 2111
    {"\t064INSULATION RESULT\n\nThe insulation a-b, a-E and b-E. Values below 1 MOhm show a fault."_lcd,
     "\t064ISOLATION ERGEBNIS\n\nDie Isolation a-b, a-E und b-E. Werte unter 1 MOhm zeigen einen Fehler."_lcd},
    // 2112
    {"\t064SAFETY\n\nDo not touch the leads while the test voltage is on."_lcd,
     "\t064SICHERHEIT\n\nDie Messleitungen bei eingeschalteter Prüfspannung nicht berühren."_lcd},
    // 2113
    {"\t064DC CURRENT\n\nMeasures the DC current in the loop."_lcd,
     "\t064GLEICHSTROM\n\nMisst den Gleichstrom in der Schleife."_lcd},
    // 2114
    {"\t064DC CURRENT RESULT\n\nThe current in mA; the pair must be looped at the far end."_lcd,
     "\t064GLEICHSTROM ERGEBNIS\n\nDer Strom in mA; das Paar muss am fernen Ende geschleift sein."_lcd},
    // 2115
    {"\t064LOOP RESISTANCE\n\nMeasures the resistance of the loop with the far end shorted."_lcd,
     "\t064SCHLEIFENWIDERSTAND\n\nMisst den Schleifenwiderstand mit kurzgeschlossenem fernen Ende."_lcd},
    // 2116
    {"\t064LOOP RESISTANCE RESULT\n\nThe loop resistance and, with a cable chosen, the length of the loop."_lcd,
     "\t064SCHLEIFE ERGEBNIS\n\nDer Schleifenwiderstand und mit gewähltem Kabel die Länge der Schleife."_lcd},
    // 2117
    {"\t064DMM CALIBRATION\n\nAdjusts the DMM card with the calibration set."_lcd,
     "\t064DMM KALIBRIERUNG\n\nGleicht die DMM Karte mit dem Kalibriersatz ab."_lcd},
    // 2118
    {"\t064BRIDGE CONNECTIONS\n\nConnect the bridge leads to a, b and earth of the faulty pair."_lcd,
     "\t064BRÜCKE ANSCHLUSS\n\nDie Brückenleitungen an a, b und Erde des fehlerhaften Paares anschließen."_lcd},
    // 2119
    {"\t064VOLTAGE\n\nMeasures AC and DC voltages on the pair before the bridge tests."_lcd,
     "\t064SPANNUNG\n\nMisst Wechsel- und Gleichspannung am Paar vor den Brückentests."_lcd},
    // 2120
    {"\t064CABLE TEMPERATURE\n\nWorks out the cable temperature from the loop resistance of a known length."_lcd,
     "\t064KABELTEMPERATUR\n\nErmittelt die Kabeltemperatur aus dem Schleifenwiderstand einer bekannten Länge."_lcd},
    // 2121
    {"\t064MUTUAL CAPACITANCE\n\nMeasures the capacitance between the wires; with the cable data it gives the length."_lcd,
     "\t064BETRIEBSKAPAZITÄT\n\nMisst die Kapazität zwischen den Adern; mit den Kabeldaten ergibt sie die Länge."_lcd},
    // 2122
    {"\t064INSULATION RESISTANCE\n\nMeasures the insulation of the pair with up to 500 V."_lcd,
     "\t064ISOLATIONSWIDERSTAND\n\nMisst die Isolation des Paares mit bis zu 500 V."_lcd},
    // 2123
    {"\t064BRIDGE SELF CALIBRATION\n\nCalibrates the bridge with its internal references."_lcd,
     "\t064BRÜCKE SELBSTKALIBRIERUNG\n\nKalibriert die Brücke mit ihren internen Referenzen."_lcd},
    // 2124
    {"\t064LOOP RESISTANCE\n\nMeasures the loop resistance with the bridge."_lcd,
     "\t064SCHLEIFENWIDERSTAND\n\nMisst den Schleifenwiderstand mit der Brücke."_lcd},
    // 2125
    {"\t064BREAK WITH LEAKAGE\n\nLocates a broken wire that also has a leak to earth."_lcd,
     "\t064UNTERBRECHUNG MIT ABLEITUNG\n\nOrtet eine unterbrochene Ader mit Ableitung gegen Erde."_lcd},
    // 2126
    {"\t064BREAK WITHOUT LEAKAGE\n\nLocates a broken wire from the capacitance of both wires."_lcd,
     "\t064UNTERBRECHUNG OHNE ABLEITUNG\n\nOrtet eine unterbrochene Ader aus der Kapazität beider Adern."_lcd},
    // 2127
    {"\t064KÜPFMÜLLER\n\nLocates an earth fault with two good wires of the cable."_lcd,
     "\t064KÜPFMÜLLER\n\nOrtet einen Erdfehler mit zwei guten Adern des Kabels."_lcd},
    // 2128
    {"\t064THREE-POINT METHOD\n\nLocates a fault from three measurements with one good wire."_lcd,
     "\t064DREIPUNKT METHODE\n\nOrtet einen Fehler aus drei Messungen mit einer guten Ader."_lcd},
    // 2129
    {"\t064MURRAY\n\nLocates an insulation fault with the Murray loop; the far end must be looped with a good wire."_lcd,
     "\t064MURRAY\n\nOrtet einen Isolationsfehler mit der Murray Schleife; das ferne Ende mit einer guten Ader schleifen."_lcd},
    // 2130
    {"\t064MUTUAL CAPACITANCE\n\nMeasures the capacitance between the wires with the DMM."_lcd,
     "\t064BETRIEBSKAPAZITÄT\n\nMisst die Kapazität zwischen den Adern mit dem DMM."_lcd},
    // 2131
    {"\t064CAPACITANCE RESULT\n\nThe capacitance in nF and, with a cable chosen, the length."_lcd,
     "\t064KAPAZITÄT ERGEBNIS\n\nDie Kapazität in nF und mit gewähltem Kabel die Länge."_lcd},
    // 2132
    {"\t064PREDICTION SETTINGS\n\nThe bit rates predicted for the system at the measured values."_lcd,
     "\t064PROGNOSE\n\nDie für das System erwarteten Bitraten bei den gemessenen Werten."_lcd},
    // 2133
    {"\t064ADAPTER KLU 5MR\n\nThe switch adapter connects the unit to ten pairs one after the other."_lcd,
     "\t064ADAPTER KLU 5MR\n\nDer Schaltadapter verbindet das Gerät nacheinander mit zehn Paaren."_lcd},
    // 2134
    {"\t064SHORT SEARCH\n\nFinds a low-resistance short between the wires."_lcd,
     "\t064KURZSCHLUSS SUCHE\n\nFindet einen niederohmigen Kurzschluss zwischen den Adern."_lcd},
    // 2135
    {"\t064TEST-LEAD CALIBRATION\n\nShort the leads and press START to take their resistance out of the results."_lcd,
     "\t064MESSLEITUNG KALIBRIEREN\n\nDie Messleitungen kurzschließen und START drücken, um ihren Widerstand abzuziehen."_lcd},
    // 2136
    {"\t064FAULT LOCATION\n\nWorks out the distance to the fault from the bridge readings and the cable data."_lcd,
     "\t064FEHLERORTUNG\n\nErmittelt die Entfernung zum Fehler aus den Brückenwerten und den Kabeldaten."_lcd},
    // 2137
    {"\t064MICRO INTERRUPTIONS\n\nWatches the level of a tone from the far end and counts every drop below the threshold by its duration."_lcd,
     "\t064MIKROUNTERBRECHUNGEN\n\nÜberwacht den Pegel eines Tones vom fernen Ende und zählt jeden Einbruch unter die Schwelle nach seiner Dauer."_lcd},
};

// Index 0 is id 2201 and index 22 is 2223. The entries here use only the title tab and line feeds;
// the line breaks inside a body come from the renderer's word wrap, so a text can be reworded
// without placing breaks by hand. Keep both languages of a pair in step when changing one, because
// the same id serves both and nothing compares them. Line feeds added to a body start a new line
// at the margin, and a doubled one leaves an empty line.
constexpr TextPair kTextsC[] = {
    // 2201
    {"\t064TDR\n\nThe reflectometer sends pulses into the pair and shows the echoes of faults with their distance."_lcd,
     "\t064TDR\n\nDas Reflektometer sendet Impulse in das Paar und zeigt die Echos von Fehlern mit ihrer Entfernung."_lcd},
    // 2202
    {"\t064TDR CABLE GROUPS\n\nChoose the group of the cable; it sets the propagation velocity."_lcd,
     "\t064TDR KABELGRUPPEN\n\nDie Kabelgruppe wählen; sie bestimmt die Ausbreitungsgeschwindigkeit."_lcd},
    // 2203
    {"\t064TDR CABLE EDIT\n\nChange the name and velocity of a cable of the group."_lcd,
     "\t064TDR KABEL ÄNDERN\n\nName und Geschwindigkeit eines Kabels der Gruppe ändern."_lcd},
    // 2204
    {"\t064TDR SETTINGS\n\nRange, pulse width and gain of the reflectometer."_lcd,
     "\t064TDR EINSTELLUNGEN\n\nBereich, Impulsbreite und Verstärkung des Reflektometers."_lcd},
    // 2205
    {"\t064TDR CURSORS\n\nThe cursor reads the distance of an echo; set it to the start of the echo."_lcd,
     "\t064TDR CURSOR\n\nDer Cursor zeigt die Entfernung eines Echos; auf den Anfang des Echos setzen."_lcd},
    // 2206
    {"\t064PROPAGATION VELOCITY\n\nThe distance depends on the velocity of the cable. Measure a pair of known length to find it."_lcd,
     "\t064AUSBREITUNGSGESCHW.\n\nDie Entfernung hängt von der Geschwindigkeit des Kabels ab. Ein Paar bekannter Länge messen."_lcd},
    // 2207
    {"\t064JOINTS\n\nA joint gives a small echo up and down."_lcd,
     "\t064MUFFEN\n\nEine Muffe gibt ein kleines Echo nach oben und unten."_lcd},
    // 2208
    {"\t064CAPACITANCE NETWORK\n\nA capacitor on the pair gives a wide downward echo."_lcd,
     "\t064KAPAZITÄTSNETZWERK\n\nEin Kondensator am Paar gibt ein breites Echo nach unten."_lcd},
    // 2209
    {"\t064WET SECTION\n\nWater in the cable lowers the trace over the wet length."_lcd,
     "\t064NASSER ABSCHNITT\n\nWasser im Kabel senkt die Kurve über die nasse Länge."_lcd},
    // 2210
    {"\t064OPEN SHEATH\n\nAn open sheath gives a slow rise of the trace."_lcd,
     "\t064OFFENER MANTEL\n\nEin offener Mantel gibt einen langsamen Anstieg der Kurve."_lcd},
    // 2211
    {"\t064MISMATCH\n\nA change of cable type gives a small echo."_lcd,
     "\t064FEHLANPASSUNG\n\nEin Wechsel des Kabeltyps gibt ein kleines Echo."_lcd},
    // 2212
    {"\t064SHORT\n\nA short gives a large echo downward."_lcd,
     "\t064KURZSCHLUSS\n\nEin Kurzschluss gibt ein großes Echo nach unten."_lcd},
    // 2213
    {"\t064BREAK\n\nA break or the open end gives a large echo upward."_lcd,
     "\t064UNTERBRECHUNG\n\nEine Unterbrechung oder das offene Ende gibt ein großes Echo nach oben."_lcd},
    // 2214
    {"\t064SINGLE PAIR TEST\n\nTests one pair, L1 or L2, against the set range."_lcd,
     "\t064EINZELPAAR TEST\n\nPrüft ein Paar, L1 oder L2, im eingestellten Bereich."_lcd},
    // 2215
    {"\t064PAIR COMPARISON\n\nShows L1 and L2 together or their difference; a fault shows where they part."_lcd,
     "\t064PAARVERGLEICH\n\nZeigt L1 und L2 zusammen oder ihre Differenz; ein Fehler zeigt sich, wo sie abweichen."_lcd},
    // 2216
    {"\t064BEFORE & AFTER\n\nCompares a stored trace with the present one, before and after a repair."_lcd,
     "\t064VORHER & NACHHER\n\nVergleicht eine gespeicherte Kurve mit der aktuellen, vor und nach einer Reparatur."_lcd},
    // 2217
    {"\t064XTALK LOCATION\n\nSends on L1 and receives on L2: a split pair shows where the crosstalk begins."_lcd,
     "\t064NEBENSPRECH ORTUNG\n\nSendet auf L1 und empfängt auf L2: ein Split zeigt, wo das Nebensprechen beginnt."_lcd},
    // 2218
    {"\t064TAPPING\n\nA tap gives a downward echo at its start and an upward echo from its end."_lcd,
     "\t064ABZWEIG\n\nEin Abzweig gibt ein Echo nach unten am Anfang und nach oben von seinem Ende."_lcd},
    // 2219
    {"\t064LOADCOIL\n\nA load coil gives a large upward echo like a break."_lcd,
     "\t064PUPINSPULE\n\nEine Pupinspule gibt ein großes Echo nach oben wie eine Unterbrechung."_lcd},
    // 2220
    {"\t064TDR RESULTS\n\nSaved traces can be shown again and sent to the PC."_lcd,
     "\t064TDR ERGEBNISSE\n\nGespeicherte Kurven können wieder gezeigt und zum PC gesendet werden."_lcd},
    // 2221
    {"\t064DATA TRANSFER\n\nThe PC transfer program reads the stored results over the serial cable and files, prints and exports them."_lcd,
     "\t064DATENTRANSFER\n\nDas PC Transferprogramm liest die gespeicherten Ergebnisse über das serielle Kabel und legt sie ab, druckt und exportiert sie."_lcd},
    // 2222
    {"\t064PC PARAMETER EDITOR\n\nMakes user-defined systems with their limits on the PC and loads them into the unit."_lcd,
     "\t064PC PARAMETER EDITOR\n\nErstellt Benutzersysteme mit ihren Grenzwerten am PC und lädt sie in das Gerät."_lcd},
    // 2223
    {"\t064SOFTWARE UPGRADE\n\nThe upgrade program writes a new software image into the unit over the serial cable."_lcd,
     "\t064SOFTWARE UPDATE\n\nDas Update Programm schreibt eine neue Software über das serielle Kabel in das Gerät."_lcd},
};

}  // namespace

// Joins the table to the id of its first entry; the number and the first label in the table must
// agree, or each id shows a neighbour's text. The upper limit is not written here but follows from
// the table's size, so an appended entry can be reached at once. Block A has room for 100 entries,
// 2001 to 2100, before its ids would run into those of block B.
const HelpTextBlock kHelpTextsA{2001, kTextsA};
// The start value leaves 2080 to 2100 without a text, and asking for one of those ids draws
// nothing. Changing 2101 would renumber the whole block, and with it the meaning of the ids that
// callers pass.
const HelpTextBlock kHelpTextsB{2101, kTextsB};
// The last block, so its table can grow without meeting another block's ids. The next entry
// appended would be 2224.
const HelpTextBlock kHelpTextsC{2201, kTextsC};

}  // namespace firmware
