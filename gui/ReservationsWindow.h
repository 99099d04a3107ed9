#pragma once

#include "context/KestrinIni.h"
#include "store/StoreConfig.h"

#include <QDateTime>
#include <QDialog>
#include <functional>
#include <optional>

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTableView;

namespace kestrin {

class WebReservationsFilter;
class WebReservationsModel;

// "Prenotazioni web": every web reservation with its state, narrowed by days ("from", "to")
// and state ("state"); "details" (or a double click) opens one, "offerAgain" puts a declined or
// refused one back for the review. Overbooked rows have a warning colour.
class ReservationsWindow : public QDialog
{
    Q_OBJECT

public:
    // `ini`: the working folder's, whose free-rooms push learns of a reservation offered again.
    ReservationsWindow(StoreConfig store, std::function<QDateTime()> now, QWidget* parent = nullptr,
                       KestrinIni ini = {});

    // Reads the list again from the store and the books.
    void reload();
    QTableView* table() const { return m_table; }
    // The details window opened last, while it is open.
    QDialog* detailsWindow() const { return m_details; }

private:
    void applyFilter();
    void selectionChanged();
    void showDetails();
    void offerAgain();
    int selectedSourceRow() const;
    std::optional<QString> selectedNPren() const;

    StoreConfig m_store;
    std::function<QDateTime()> m_now;
    KestrinIni m_ini;
    WebReservationsModel* m_model;
    WebReservationsFilter* m_filter;
    QDateEdit* m_from;
    QDateEdit* m_to;
    QComboBox* m_state;
    QTableView* m_table;
    QPushButton* m_detailsButton;
    QPushButton* m_offerAgainButton;
    QLabel* m_message;
    QDialog* m_details = nullptr;
};

} // namespace kestrin
