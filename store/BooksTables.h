/*
 * Names the hotel program's tables that Kestrin uses, each as a TableRef built from two texts, and
 * the hotel number carried by every row it touches. Most entries repeat one name twice;
 * CamereInagibili, DisponibilitaTipi, Monitor, Riserva and NomiArrangiamenti pair two different
 * names. Code elsewhere refers to each table only by its C++ name here.
 */
#pragma once

#include "store/TableRef.h"

// The hotel program's books as Kestrin reads and writes them: each table in the logical
// database (file) the hotel program keeps it in. Kestrin never creates these in production.
namespace kestrin::tables {

// Being inline, each of these constants is one object shared by every source file that includes
// this header.
inline const TableRef SchedaPrenotazione{QStringLiteral("Scheda_Prenotazione"),
                                         QStringLiteral("Scheda_Prenotazione")};
inline const TableRef CamerePrenotazione{QStringLiteral("Camere_Prenotazione"),
                                         QStringLiteral("Camere_Prenotazione")};
inline const TableRef Arrangiamento{QStringLiteral("Arrangiamento"),
                                    QStringLiteral("Arrangiamento")};
inline const TableRef VociFattura{QStringLiteral("VociFattura"), QStringLiteral("VociFattura")};
inline const TableRef Contatori{QStringLiteral("Contatori"), QStringLiteral("Contatori")};
inline const TableRef NumeriCamere{QStringLiteral("NumeriCamere"), QStringLiteral("NumeriCamere")};
// The C++ name follows the second text, Camere_Inagibili, not the first, Generico.
inline const TableRef CamereInagibili{QStringLiteral("Generico"),
                                      QStringLiteral("Camere_Inagibili")};
inline const TableRef SchedaCliente{QStringLiteral("Scheda_Cliente"),
                                    QStringLiteral("Scheda_Cliente")};
// DisponibilitaTipi and Monitor share the first text Disponibilita; the second text here has an
// accented "à", unlike the C++ name.
inline const TableRef DisponibilitaTipi{QStringLiteral("Disponibilita"),
                                        QStringLiteral("DisponibilitàTipi")};
inline const TableRef Monitor{QStringLiteral("Disponibilita"), QStringLiteral("Monitor")};
// RoomTypeEntries reads this table for the Tamsa room types of classes "C" and "A".
inline const TableRef TipiCamere{QStringLiteral("TipiCamere"), QStringLiteral("TipiCamere")};
inline const TableRef ListaClientiPrenotazione{QStringLiteral("ListaClienti_Prenotazione"),
                                               QStringLiteral("ListaClienti_Prenotazione")};
inline const TableRef RifAllotPrenotazione{QStringLiteral("RifAllot_Prenotazione"),
                                           QStringLiteral("RifAllot_Prenotazione")};
inline const TableRef Colori{QStringLiteral("Colori"), QStringLiteral("Colori")};
// The C++ name Riserva matches only the second text; the first is Allotments.
inline const TableRef Riserva{QStringLiteral("Allotments"), QStringLiteral("Riserva")};
inline const TableRef NomiArrangiamenti{QStringLiteral("Arrangiamenti"),
                                        QStringLiteral("NomiArrangiamenti")};

// Hotel number of every row Kestrin reads or writes.
inline constexpr int HotelNumber = 1;

} // namespace kestrin::tables
