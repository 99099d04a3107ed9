<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="it_IT">
<context>
    <name>kestrin::ActivityLogWindow</name>
    <message>
        <source>Registro attività</source>
        <translation>Activity log</translation>
    </message>
    <message>
        <source>dall&apos;inizio</source>
        <translation>from the start</translation>
    </message>
    <message>
        <source>Cerca (prenotazione, ospite, postazione, testo)</source>
        <translation>Search (reservation, guest, workstation, text)</translation>
    </message>
    <message>
        <source>Aggiorna</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Chiudi</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Dal</source>
        <translation>From</translation>
    </message>
    <message>
        <source>Il registro non si può leggere: %1</source>
        <translation>The log cannot be read: %1</translation>
    </message>
</context>
<context>
    <name>AlpineBitsResponse</name>
    <message>
        <source>la risposta non è XML (%1)</source>
        <translation>the answer is not XML (%1)</translation>
    </message>
    <message>
        <source>la risposta non è %1 (elemento radice &lt;%2&gt;)</source>
        <translation>the answer is not %1 (root element &lt;%2&gt;)</translation>
    </message>
    <message>
        <source>la risposta non dice né Success né Errors</source>
        <translation>the answer says neither Success nor Errors</translation>
    </message>
</context>
<context>
    <name>AnswerFile</name>
    <message>
        <source>Impossibile scrivere il file %1: %2</source>
        <translation>The file %1 cannot be written: %2</translation>
    </message>
    <message>
        <source>Velmora</source>
        <translation>Velmora</translation>
    </message>
</context>
<context>
    <name>BoardPainter</name>
    <message>
        <source>lu</source>
        <comment>Monday</comment>
        <translation>Mo</translation>
    </message>
    <message>
        <source>ma</source>
        <comment>Tuesday</comment>
        <translation>Tu</translation>
    </message>
    <message>
        <source>me</source>
        <comment>Wednesday</comment>
        <translation>We</translation>
    </message>
    <message>
        <source>gi</source>
        <comment>Thursday</comment>
        <translation>Th</translation>
    </message>
    <message>
        <source>ve</source>
        <comment>Friday</comment>
        <translation>Fr</translation>
    </message>
    <message>
        <source>sa</source>
        <comment>Saturday</comment>
        <translation>Sa</translation>
    </message>
    <message>
        <source>do</source>
        <comment>Sunday</comment>
        <translation>Su</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>attenzione: la password dell&apos;account viaggia in chiaro verso %1 (usare https)</source>
        <translation>warning: the account password is sent unencrypted to %1 (use https)</translation>
    </message>
</context>
<context>
    <name>ConfirmReservation</name>
    <message>
        <source>Velmora</source>
        <translation>Velmora</translation>
    </message>
    <message>
        <source>La conferma della prenotazione %1 non è andata a buon fine e non è stato possibile annotarla per ripeterla: %2</source>
        <translation>The confirmation of reservation %1 failed and could not be noted to be sent again: %2</translation>
    </message>
</context>
<context>
    <name>CountedText</name>
    <message>
        <source>non letta</source>
        <translation>not read</translation>
    </message>
    <message>
        <source>non lette</source>
        <translation>not read</translation>
    </message>
    <message>
        <source>letta</source>
        <translation>read</translation>
    </message>
    <message>
        <source>lette</source>
        <translation>read</translation>
    </message>
    <message>
        <source>nuova</source>
        <translation>new</translation>
    </message>
    <message>
        <source>nuove</source>
        <translation>new</translation>
    </message>
    <message>
        <source>cancellazione</source>
        <translation>cancellation</translation>
    </message>
    <message>
        <source>cancellazioni</source>
        <translation>cancellations</translation>
    </message>
    <message>
        <source>scartata</source>
        <translation>skipped</translation>
    </message>
    <message>
        <source>scartate</source>
        <translation>skipped</translation>
    </message>
    <message>
        <source>letto</source>
        <translation>read</translation>
    </message>
    <message>
        <source>letti</source>
        <translation>read</translation>
    </message>
    <message>
        <source>nuovo</source>
        <translation>new</translation>
    </message>
    <message>
        <source>nuovi</source>
        <translation>new</translation>
    </message>
    <message>
        <source>in attesa di revisione</source>
        <translation>waiting for review</translation>
    </message>
    <message>
        <source>cancellazione non eseguita</source>
        <translation>cancellation not carried</translation>
    </message>
    <message>
        <source>cancellazioni non eseguite</source>
        <translation>cancellations not carried</translation>
    </message>
    <message>
        <source>registrata</source>
        <translation>registered</translation>
    </message>
    <message>
        <source>registrate</source>
        <translation>registered</translation>
    </message>
</context>
<context>
    <name>DayCounts</name>
    <message>
        <source>Il tipo camera %1 ha più camere (%2) di quante ne entrino nella disponibilità.</source>
        <translation>The room type %1 has more rooms (%2) than the availability can hold.</translation>
    </message>
    <message>
        <source>La disponibilità del tipo camera %1 del giorno %2 non può contenere il valore %3: la Prenotazione n. %4 non è stata riportata nella disponibilità.</source>
        <translation>The availability of room type %1 on %2 cannot hold the value %3: Reservation no. %4 was not entered in the availability.</translation>
    </message>
</context>
<context>
    <name>DeskTopActions</name>
    <message>
        <source>Parametri</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Inserire la data da scaricare nel formato GG/MM/YYYY</source>
        <translation>Enter the date to download in the form DD/MM/YYYY</translation>
    </message>
    <message>
        <source>Scarico manuale</source>
        <translation>Manual download</translation>
    </message>
    <message>
        <source>&quot;%1&quot; non è una data valida: scrivere giorno, mese e anno come GG/MM/AAAA, per esempio %2.</source>
        <translation>&quot;%1&quot; is not a valid date: type day, month and year as DD/MM/YYYY, for example %2.</translation>
    </message>
</context>
<context>
    <name>DownloadOutcome</name>
    <message>
        <source>errore del motore di prenotazione: %1</source>
        <translation>booking engine error: %1</translation>
    </message>
    <message>
        <source>scarico fermato, nulla di nuovo registrato</source>
        <translation>download stopped, nothing new stored</translation>
    </message>
    <message>
        <source>risposta non salvata: %1</source>
        <translation>answer not saved: %1</translation>
    </message>
    <message>
        <source>registro attività non scritto</source>
        <translation>activity log not written</translation>
    </message>
</context>
<context>
    <name>DownloadRequest</name>
    <message>
        <source>La richiesta di scarico per il servizio non si può scrivere in %1: %2</source>
        <translation>The download request for the service cannot be written to %1: %2</translation>
    </message>
</context>
<context>
    <name>DownloadReservations</name>
    <message>
        <source>Errore del motore di prenotazione: %1
Nessuna prenotazione è stata registrata; la risposta resta nel file %2.</source>
        <translation>Error from the booking engine: %1
No reservation was stored; the answer stays in the file %2.</translation>
    </message>
    <message>
        <source>Velmora</source>
        <translation>Velmora</translation>
    </message>
    <message>
        <source>Le conferme in sospeso non sono state inviate: %1</source>
        <translation>The pending confirmations were not sent: %1</translation>
    </message>
    <message>
        <source>La revisione delle prenotazioni si è interrotta: %1
Le prenotazioni non registrate saranno proposte di nuovo.</source>
        <translation>The review of the reservations stopped: %1
The reservations not registered will be offered again.</translation>
    </message>
    <message>
        <source>Data non valida: %1</source>
        <translation>Invalid date: %1</translation>
    </message>
    <message>
        <source>Le prenotazioni scaricate non sono state registrate: %1
La risposta resta nel file %2.</source>
        <translation>The downloaded reservations were not stored: %1
The answer stays in the file %2.</translation>
    </message>
    <message>
        <source>la cartella non si può creare</source>
        <translation>the folder cannot be created</translation>
    </message>
    <message>
        <source>troppe risposte nello stesso secondo</source>
        <translation>too many answers in the same second</translation>
    </message>
    <message>
        <source>La risposta non è stata salvata nella cartella %1: %2</source>
        <translation>The answer was not saved in the folder %1: %2</translation>
    </message>
    <message>
        <source>(non salvata)</source>
        <translation>(not saved)</translation>
    </message>
    <message>
        <source>prenotazioni non registrate: %1</source>
        <translation>reservations not stored: %1</translation>
    </message>
    <message>
        <source>la risposta non è completa o non è XML valido (%1)</source>
        <translation>the answer is incomplete or not valid XML (%1)</translation>
    </message>
    <message>
        <source>la risposta non è XML (%1)</source>
        <translation>the answer is not XML (%1)</translation>
    </message>
    <message>
        <source>Errore: %1.
Nessuna prenotazione è stata registrata; la risposta resta nel file %2 e sarà scaricata di nuovo.</source>
        <translation>Error: %1.
No reservation was stored; the answer stays in the file %2 and will be downloaded again.</translation>
    </message>
    <message>
        <source>la risposta non è una risposta di prenotazioni (elemento radice &lt;%1&gt;)</source>
        <translation>the answer is not a reservation answer (root element &lt;%1&gt;)</translation>
    </message>
    <message>
        <source>Errore: %1.
La risposta resta nel file %2.</source>
        <translation>Error: %1.
The answer stays in the file %2.</translation>
    </message>
</context>
<context>
    <name>FolderLock</name>
    <message>
        <source>La cartella di lavoro %1 è in uso da un altro Kestrin: il processo %2 (%3) sul computer %4 detiene %5</source>
        <translation>The working folder %1 is in use by another Kestrin: process %2 (%3) on %4 holds %5</translation>
    </message>
    <message>
        <source>La cartella di lavoro %1 è in uso da un altro Kestrin (%2 è occupato)</source>
        <translation>The working folder %1 is in use by another Kestrin (%2 is held)</translation>
    </message>
    <message>
        <source>La cartella di lavoro %1 non si può bloccare: non vi si può creare %2</source>
        <translation>The working folder %1 cannot be locked: %2 cannot be created there</translation>
    </message>
</context>
<context>
    <name>FreeRoom</name>
    <message>
        <source>n. letti</source>
        <translation>beds</translation>
    </message>
</context>
<context>
    <name>IntakeCommands</name>
    <message>
        <source>La risposta non è un documento XML intero, nulla è stato registrato: %1</source>
        <translation>The answer is not a whole XML document, nothing was stored: %1</translation>
    </message>
    <message>
        <source>Il motore di prenotazione ha risposto con un errore, nulla è stato registrato: %1</source>
        <translation>The booking engine answered with an error, nothing was stored: %1</translation>
    </message>
    <message>
        <source>Prenotazioni lette: %1, nuove: %2, già note: %3, non lette: %4, scartate: %5</source>
        <translation>Reservations read: %1, new: %2, seen again: %3, not read: %4, skipped: %5</translation>
    </message>
    <message>
        <source>%1: camere oltre la quinta, da inserire a mano: %2</source>
        <translation>%1: rooms beyond the fifth, to enter by hand: %2</translation>
    </message>
    <message>
        <source>Registrate e poi modificate: %1, registrate e poi cancellate: %2</source>
        <translation>Registered and changed since: %1, registered and cancelled since: %2</translation>
    </message>
    <message>
        <source>Rivedute: %1, registrate: %2, cancellazioni eseguite: %3, cancellazioni non eseguite: %4, lasciate per dopo: %5, rifiutate: %6, in revisione altrove: %7, modifiche eseguite: %8, modifiche lasciate: %9, in attesa di revisione ora: %10</source>
        <translation>Reviewed: %1, registered: %2, cancellations carried: %3, cancellations not carried: %4, left for later: %5, refused: %6, being reviewed elsewhere: %7, changes carried: %8, changes left: %9, waiting for review now: %10</translation>
    </message>
    <message>
        <source> (la revisione si è interrotta)</source>
        <translation> (the review was interrupted)</translation>
    </message>
    <message>
        <source>Risposta salvata in %1</source>
        <translation>Answer kept in %1</translation>
    </message>
    <message>
        <source>Conferme in sospeso inviate: %1, ancora in sospeso: %2</source>
        <translation>Pending confirmations sent: %1, still pending: %2</translation>
    </message>
    <message>
        <source>Non scritto nel registro attività: %1</source>
        <translation>Not written to the activity log: %1</translation>
    </message>
    <message>
        <source>Data non valida (GG/MM/AAAA): %1</source>
        <translation>Not a valid date (DD/MM/YYYY): %1</translation>
    </message>
    <message>
        <source>Impossibile leggere %1: %2</source>
        <translation>Cannot read %1: %2</translation>
    </message>
</context>
<context>
    <name>KestrinIni</name>
    <message>
        <source>non è tra i valori ammessi: %1</source>
        <translation>is not one of: %1</translation>
    </message>
    <message>
        <source>non è un numero intero maggiore di 0</source>
        <translation>is not a whole number above 0</translation>
    </message>
    <message>
        <source>non è un file leggibile</source>
        <translation>is not a readable file</translation>
    </message>
    <message>
        <source>è vuoto, ma Database/Backend è postgresql</source>
        <translation>is empty, and Database/Backend is postgresql</translation>
    </message>
    <message>
        <source>%1 non si può leggere: %2</source>
        <translation>%1 cannot be read: %2</translation>
    </message>
    <message>
        <source>non è nel formato INI (righe [Sezione] e chiave = valore)</source>
        <translation>it is not in the INI format ([Section] and key = value lines)</translation>
    </message>
</context>
<context>
    <name>OfferForReviewAgain</name>
    <message>
        <source>La prenotazione %1 non c&apos;è più.</source>
        <translation>Reservation %1 is no longer there.</translation>
    </message>
    <message>
        <source>La prenotazione %1 non si può riproporre: è &quot;%2&quot;. Si ripropone solo una prenotazione senza camere o respinta.</source>
        <translation>Reservation %1 cannot be offered again: it is &quot;%2&quot;. Only a reservation without rooms or a refused one is offered again.</translation>
    </message>
    <message>
        <source>La prenotazione %1 sarà proposta di nuovo alla prossima revisione.</source>
        <translation>Reservation %1 will be offered again at the next review.</translation>
    </message>
</context>
<context>
    <name>ParseReservations</name>
    <message>
        <source>data &quot;%1&quot; non leggibile</source>
        <translation>date &quot;%1&quot; cannot be read</translation>
    </message>
    <message>
        <source>tipo della camera %1 non leggibile</source>
        <translation>room type of room %1 cannot be read</translation>
    </message>
    <message>
        <source>Prenotazione %1 non letta: %2</source>
        <translation>Reservation %1 not read: %2</translation>
    </message>
    <message>
        <source>Prenotazione n. %1 della risposta non letta: %2</source>
        <translation>Reservation no. %1 of the answer not read: %2</translation>
    </message>
    <message>
        <source>senza identificativo</source>
        <translation>without an identifier</translation>
    </message>
    <message>
        <source>identificativo con caratteri di controllo</source>
        <translation>identifier holding control characters</translation>
    </message>
    <message>
        <source>Prenotazione %1 non registrata: %2</source>
        <translation>Reservation %1 not stored: %2</translation>
    </message>
    <message>
        <source>importo &quot;%1&quot; non leggibile</source>
        <translation>amount &quot;%1&quot; cannot be read</translation>
    </message>
</context>
<context>
    <name>PendingConfirmationsText</name>
    <message>
        <source>Conferme in sospeso: %1</source>
        <translation>Pending confirmations: %1</translation>
    </message>
    <message>
        <source>Nessuna conferma in sospeso.</source>
        <translation>No pending confirmations.</translation>
    </message>
    <message>
        <source>Nr.Pren. %1  tentativi: %2  ultimo: %3  %4</source>
        <translation>Res. no. %1  attempts: %2  last: %3  %4</translation>
    </message>
</context>
<context>
    <name>PlainExchangeError</name>
    <message>
        <source>errore: %1</source>
        <translation>error: %1</translation>
    </message>
    <message>
        <source>password rifiutata dal motore di prenotazione</source>
        <translation>password refused by the booking engine</translation>
    </message>
    <message>
        <source>il motore di prenotazione ha risposto con un errore (%1)</source>
        <translation>the booking engine answered with an error (%1)</translation>
    </message>
    <message>
        <source>motore di prenotazione non raggiungibile</source>
        <translation>booking engine not reachable</translation>
    </message>
    <message>
        <source>tempo scaduto: il motore di prenotazione non ha risposto</source>
        <translation>time-out: the booking engine did not answer</translation>
    </message>
    <message>
        <source>scarico fermato</source>
        <translation>download stopped</translation>
    </message>
    <message>
        <source>connessione sicura non riuscita (certificato)</source>
        <translation>secure connection failed (certificate)</translation>
    </message>
    <message>
        <source>risposta non valida dal motore di prenotazione (%1)</source>
        <translation>invalid answer from the booking engine (%1)</translation>
    </message>
    <message>
        <source>il motore di prenotazione rimanda a un altro server, non seguito: %1</source>
        <translation>the booking engine sends the request on to another server, not followed: %1</translation>
    </message>
    <message>
        <source>risposta troppo grande dal motore di prenotazione, oltre il limite di BookingEngine/MaxAnswerMB in Kestrin.ini</source>
        <translation>answer from the booking engine too large, beyond the limit of BookingEngine/MaxAnswerMB in Kestrin.ini</translation>
    </message>
</context>
<context>
    <name>PostRequest</name>
    <message>
        <source>
[... solo l&apos;inizio: la risposta è di %1 byte]</source>
        <translation>
[... only the beginning: the answer has %1 bytes]</translation>
    </message>
</context>
<context>
    <name>PrintHandOff</name>
    <message>
        <source>Impossibile scrivere il file di stampa %1: %2</source>
        <translation>The print file %1 cannot be written: %2</translation>
    </message>
    <message>
        <source>Impossibile avviare il programma di stampa %1: indicarne un altro in Kestrin.ini, sezione [Print], chiave Program</source>
        <translation>Cannot start the print program %1: name another in Kestrin.ini, section [Print], key Program</translation>
    </message>
    <message>
        <source>La scheda prenotazione non è stata stampata: manca il modello di stampa WBSchPreno.st2 nella cartella %1</source>
        <translation>The reservation card was not printed: the print layout WBSchPreno.st2 is missing in the folder %1</translation>
    </message>
    <message>
        <source>Stampa non avviata: il valore &quot;%1&quot; contiene un a capo o un carattere di controllo</source>
        <translation>Printing not started: the value &quot;%1&quot; holds a line break or a control character</translation>
    </message>
</context>
<context>
    <name>RatesMapping</name>
    <message>
        <source>Camera</source>
        <translation>Room</translation>
    </message>
    <message>
        <source>Sigla</source>
        <translation>Rate</translation>
    </message>
    <message>
        <source>Arran</source>
        <translation>Arr.</translation>
    </message>
    <message>
        <source>Voce</source>
        <translation>Item</translation>
    </message>
    <message>
        <source>Descrizione</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Devono essere assegnati tutti i valori!</source>
        <translation>Every value must be assigned!</translation>
    </message>
    <message>
        <source>Assegnazione tariffe</source>
        <translation>Rate assignment</translation>
    </message>
</context>
<context>
    <name>RegisterReservation</name>
    <message>
        <source>l&apos;importo &quot;%1&quot; non è un numero</source>
        <translation>the amount &quot;%1&quot; is not a number</translation>
    </message>
    <message>
        <source>La cancellazione della prenotazione web %1 a nome di %2 non è stata eseguita e sarà riprovata: %3</source>
        <translation>The cancellation of web reservation %1 in the name of %2 was not carried out and will be tried again: %3</translation>
    </message>
    <message>
        <source>La prenotazione %1 non è stata registrata e sarà proposta di nuovo: %2</source>
        <translation>Reservation %1 was not registered and will be offered again: %2</translation>
    </message>
    <message>
        <source>Cancellazione</source>
        <translation>Cancellation</translation>
    </message>
    <message>
        <source>Errore</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Nessuna prenotazione trovata da cancellare per la prenotazione web %1 a nome di %2</source>
        <translation>No reservation found to cancel for web reservation %1 in the name of %2</translation>
    </message>
    <message>
        <source>le date del soggiorno (%1 - %2) non sono valide</source>
        <translation>the dates of the stay (%1 - %2) are not valid</translation>
    </message>
    <message>
        <source>la camera %1 non è più libera per questo soggiorno</source>
        <translation>room %1 is no longer free for this stay</translation>
    </message>
    <message>
        <source>il giorno di prezzo &quot;%1&quot; non è una data</source>
        <translation>the price day &quot;%1&quot; is not a date</translation>
    </message>
    <message>
        <source>il planning camere e la disponibilità non accettano la prenotazione n. %1</source>
        <translation>the room planning and the availability do not accept reservation no. %1</translation>
    </message>
    <message>
        <source>Attenzione: con la prenotazione n. %1 (%2) le camere libere sono sotto zero per %3</source>
        <translation>Warning: with reservation no. %1 (%2) the free rooms are below zero for %3</translation>
    </message>
    <message>
        <source>Sovraprenotazione</source>
        <translation>Overbooking</translation>
    </message>
    <message>
        <source>Numero assegnato alla prenotazione : %1</source>
        <translation>Number given to the reservation: %1</translation>
    </message>
    <message>
        <source>Velmora</source>
        <translation>Velmora</translation>
    </message>
    <message>
        <source>Cancellata Prenotazione n. %1 a nome di %2</source>
        <translation>Cancelled Reservation no. %1 in the name of %2</translation>
    </message>
    <message>
        <source>Impossibile scrivere i file di segnalazione ai terminali: %1</source>
        <translation>The signal files for the workstations cannot be written: %1</translation>
    </message>
    <message>
        <source>La cancellazione della prenotazione web %1 a nome di %2 (dal %3 al %4) può riguardare più prenotazioni:</source>
        <translation>The cancellation of web reservation %1 in the name of %2 (from %3 to %4) may concern several reservations:</translation>
    </message>
    <message>
        <source>Scrivere il numero della prenotazione da cancellare, oppure &quot;-&quot; per lasciare la cancellazione in attesa.</source>
        <translation>Type the number of the reservation to cancel, or &quot;-&quot; to leave the cancellation waiting.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; non è il numero di una delle prenotazioni elencate.</source>
        <translation>&quot;%1&quot; is not the number of one of the reservations listed.</translation>
    </message>
    <message>
        <source>Nessuna è stata cancellata: la cancellazione resta in attesa di una scelta.</source>
        <translation>None has been cancelled: the cancellation waits for a choice.</translation>
    </message>
    <message>
        <source>la prenotazione n. %1 non è più nei libri</source>
        <translation>reservation no. %1 is no longer in the books</translation>
    </message>
</context>
<context>
    <name>ReservationAnswerReader</name>
    <message>
        <source>prenotazione %1</source>
        <translation>reservation %1</translation>
    </message>
    <message>
        <source>prenotazione %1 (%2)</source>
        <translation>reservation %1 (%2)</translation>
    </message>
</context>
<context>
    <name>ReservationValues</name>
    <message>
        <source>numero di camere &quot;%1&quot; fuori misura</source>
        <translation>number of rooms &quot;%1&quot; out of range</translation>
    </message>
    <message>
        <source>numero di ospiti &quot;%1&quot; fuori misura</source>
        <translation>number of guests &quot;%1&quot; out of range</translation>
    </message>
    <message>
        <source>prezzo &quot;%1&quot; non leggibile</source>
        <translation>price &quot;%1&quot; cannot be read</translation>
    </message>
</context>
<context>
    <name>kestrin::ReservationsWindow</name>
    <message>
        <source>qualsiasi</source>
        <translation>any</translation>
    </message>
    <message>
        <source>Dettagli</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Riproponi</source>
        <translation>Offer again</translation>
    </message>
    <message>
        <source>Prenotazioni web</source>
        <translation>Web reservations</translation>
    </message>
    <message>
        <source>Propone di nuovo alla revisione una prenotazione senza camere o respinta</source>
        <translation>Offers a reservation without rooms, or a refused one, to the review again</translation>
    </message>
    <message>
        <source>Dal</source>
        <translation>From</translation>
    </message>
    <message>
        <source>Stato</source>
        <translation>State</translation>
    </message>
    <message>
        <source>Aggiorna</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Chiudi</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Le prenotazioni non si possono leggere: %1</source>
        <translation>The reservations cannot be read: %1</translation>
    </message>
    <message>
        <source>La prenotazione %1 non c&apos;è più.</source>
        <translation>Reservation %1 is no longer there.</translation>
    </message>
    <message>
        <source>La prenotazione non si può leggere: %1</source>
        <translation>The reservation cannot be read: %1</translation>
    </message>
    <message>
        <source>Prenotazione web %1</source>
        <translation>Web reservation %1</translation>
    </message>
    <message>
        <source>La prenotazione %1 non è stata riproposta: %2</source>
        <translation>Reservation %1 was not offered again: %2</translation>
    </message>
</context>
<context>
    <name>ReviewNewReservations</name>
    <message>
        <source>Camere oltre la quinta, da inserire a mano: %1</source>
        <translation>Rooms beyond the fifth, to be entered by hand: %1</translation>
    </message>
    <message>
        <source>NUOVA PRENOTAZIONE DAL WEB!</source>
        <translation>NEW WEB RESERVATION!</translation>
    </message>
    <message>
        <source>Nr.Pren. %1</source>
        <translation>Res. no. %1</translation>
    </message>
    <message>
        <source>Sig./Sig.ra %1</source>
        <translation>Mr/Ms %1</translation>
    </message>
    <message>
        <source>dal %1 al %2</source>
        <translation>from %1 to %2</translation>
    </message>
    <message>
        <source>n. %1 %2</source>
        <translation>%1 × %2</translation>
    </message>
    <message>
        <source>La prenotazione %1 non è stata segnata come trattata e sarà proposta di nuovo: %2</source>
        <translation>Reservation %1 was not marked as handled and will be offered again: %2</translation>
    </message>
    <message>
        <source>Errore</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>La prenotazione %1 ha date non valide (%2 - %3) e non può essere registrata.</source>
        <translation>Reservation %1 has invalid dates (%2 - %3) and cannot be registered.</translation>
    </message>
    <message>
        <source>La prenotazione %1 ha la partenza (%2) prima dell&apos;arrivo (%3) e non può essere registrata.</source>
        <translation>Reservation %1 has its departure (%2) before its arrival (%3) and cannot be registered.</translation>
    </message>
    <message>
        <source>Non ci sono camere disponibili!</source>
        <translation>There are no rooms available!</translation>
    </message>
    <message>
        <source>Velmora</source>
        <translation>Velmora</translation>
    </message>
    <message>
        <source>La prenotazione web %1 a nome di %2, registrata con il n. %3, è arrivata modificata:</source>
        <translation>Web reservation %1 in the name of %2, registered as no. %3, has arrived modified:</translation>
    </message>
    <message>
        <source>Riportare la modifica nella scheda prenotazione?</source>
        <translation>Carry the change into the reservation card?</translation>
    </message>
    <message>
        <source>Prenotazione modificata</source>
        <translation>Modified reservation</translation>
    </message>
    <message>
        <source>PRENOTAZIONE MODIFICATA DAL WEB!</source>
        <translation>WEB RESERVATION MODIFIED!</translation>
    </message>
    <message>
        <source>Stampo la scheda prenotazione?</source>
        <translation>Print the reservation card?</translation>
    </message>
    <message>
        <source>Stampa prenotazioni</source>
        <translation>Reservation printing</translation>
    </message>
    <message>
        <source>La prenotazione web %1 a nome di %2 (dal %3 al %4) è stata cancellata prima della revisione: non sarà registrata.</source>
        <translation>Web reservation %1 in the name of %2 (from %3 to %4) was cancelled before its review: it will not be registered.</translation>
    </message>
    <message>
        <source>Cancellazione</source>
        <translation>Cancellation</translation>
    </message>
    <message>
        <source>Nessuna camera indicata. Camere libere: %1; &quot;-&quot; per nessuna.</source>
        <translation>No room given. Free rooms: %1; &quot;-&quot; for none.</translation>
    </message>
    <message>
        <source>La camera %1 non è libera per questo soggiorno (o non esiste). Camere libere: %2; &quot;-&quot; per nessuna.</source>
        <translation>Room %1 is not free for this stay (or does not exist). Free rooms: %2; &quot;-&quot; for none.</translation>
    </message>
</context>
<context>
    <name>RoomList</name>
    <message>
        <source>Tipologia %1 non registrata: %2</source>
        <translation>Room type %1 not stored: %2</translation>
    </message>
    <message>
        <source>Le tipologie di camera non sono state registrate: %1</source>
        <translation>The room types were not stored: %1</translation>
    </message>
    <message>
        <source>Velmora</source>
        <translation>Velmora</translation>
    </message>
</context>
<context>
    <name>RoomListOutcome</name>
    <message>
        <source>tipi di camera: %1</source>
        <translation>room types: %1</translation>
    </message>
    <message>
        <source>tipi di camera non registrati</source>
        <translation>room types not stored</translation>
    </message>
    <message>
        <source>tipi di camera: %1, %2</source>
        <translation>room types: %1, %2</translation>
    </message>
</context>
<context>
    <name>RoomQuestion</name>
    <message>
        <source>Prenotazioni on-line</source>
        <translation>Online reservations</translation>
    </message>
    <message>
        <source>Scegli la camera da assegnare alla prenotazione!</source>
        <translation>Choose the room to give to the reservation!</translation>
    </message>
    <message>
        <source>Nessuna camera (-)</source>
        <translation>No room (-)</translation>
    </message>
    <message>
        <source>Scrivere il numero di una camera libera, oppure &quot;-&quot; per non assegnarne nessuna.</source>
        <translation>Type the number of a free room, or &quot;-&quot; to give none.</translation>
    </message>
    <message>
        <source>camera %1 di %2, %3</source>
        <translation>room %1 of %2, %3</translation>
    </message>
    <message>
        <source>ospiti: %1</source>
        <translation>guests: %1</translation>
    </message>
    <message>
        <source>trattamento: %1</source>
        <translation>board: %1</translation>
    </message>
    <message>
        <source>prezzo: %1</source>
        <translation>price: %1</translation>
    </message>
</context>
<context>
    <name>RunOnStore</name>
    <message>
        <source>Archivio non disponibile: %1</source>
        <translation>Store not available: %1</translation>
    </message>
</context>
<context>
    <name>ScheduleRun</name>
    <message>
        <source>conferme in sospeso non inviate: %1</source>
        <translation>pending confirmations not sent: %1</translation>
    </message>
    <message>
        <source>scarico non riuscito: %1</source>
        <translation>download failed: %1</translation>
    </message>
    <message>
        <source>non scritto nel registro attività: %1</source>
        <translation>not written to the activity log: %1</translation>
    </message>
    <message>
        <source>risposta salvata in %1</source>
        <translation>answer kept in %1</translation>
    </message>
    <message>
        <source>conferme in sospeso inviate: %1, ancora in sospeso: %2</source>
        <translation>pending confirmations sent: %1, still pending: %2</translation>
    </message>
    <message>
        <source>prenotazioni lette: %1, nuove: %2, già note: %3, scartate: %4</source>
        <translation>reservations read: %1, new: %2, seen again: %3, skipped: %4</translation>
    </message>
    <message>
        <source>prenotazioni non lette: %1 (vedi il registro attività)</source>
        <translation>reservations not read: %1 (see the activity log)</translation>
    </message>
    <message>
        <source>rivedute: %1, registrate: %2, cancellazioni eseguite: %3, non eseguite: %4, ancora in attesa: %5</source>
        <translation>reviewed: %1, registered: %2, cancellations carried: %3, not carried: %4, still waiting: %5</translation>
    </message>
    <message>
        <source>%1 nuove prenotazioni attendono la revisione nella finestra</source>
        <translation>%1 new reservations wait for the window&apos;s review</translation>
    </message>
    <message>
        <source>ultimo scarico %1 non riuscito: %2</source>
        <translation>last download %1 failed: %2</translation>
    </message>
    <message>
        <source>ultimo scarico %1: %2 lette, %3 nuove; %4 in attesa di revisione, %5 conferme in sospeso</source>
        <translation>last download %1: %2 read, %3 new; %4 waiting for the review, %5 confirmations pending</translation>
    </message>
    <message>
        <source>nulla scaricato: %1</source>
        <translation>nothing downloaded: %1</translation>
    </message>
    <message>
        <source>scarico iniziato</source>
        <translation>download started</translation>
    </message>
    <message>
        <source>Kestrin lavora in %1: scarichi ai minuti 10, 30, 50 e 59 di ogni ora; le nuove prenotazioni %2</source>
        <translation>Kestrin runs in %1: downloads in the minutes 10, 30, 50 and 59 of every hour; new reservations %2</translation>
    </message>
    <message>
        <source>si rivedono su questo terminale</source>
        <translation>are reviewed on this terminal</translation>
    </message>
    <message>
        <source>restano per la revisione nella finestra</source>
        <translation>are left for the window&apos;s review</translation>
    </message>
    <message>
        <source>in attesa del primo minuto di scarico</source>
        <translation>waiting for the first download minute</translation>
    </message>
    <message>
        <source>scarico chiesto da una finestra</source>
        <translation>download asked for by a window</translation>
    </message>
    <message>
        <source>scarico intorno al %1 chiesto da una finestra</source>
        <translation>download around %1 asked for by a window</translation>
    </message>
    <message>
        <source>nulla scaricato: &quot;%1&quot; non è una data GG/MM/AAAA</source>
        <translation>nothing downloaded: &quot;%1&quot; is not a date DD/MM/YYYY</translation>
    </message>
    <message>
        <source>fermato dal segnale %1</source>
        <translation>stopped by signal %1</translation>
    </message>
</context>
<context>
    <name>SettingsFile</name>
    <message>
        <source>riga %1 (&quot;%2&quot;)</source>
        <translation>line %1 (&quot;%2&quot;)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; deve essere un numero intero da -32768 a 32767; %2 non è stato salvato.</source>
        <translation>&quot;%1&quot; must be a whole number from -32768 to 32767; %2 was not saved.</translation>
    </message>
    <message>
        <source>Un campo contiene un a capo, che sposterebbe le righe di %1; il file non è stato salvato.</source>
        <translation>A field holds a line break, which would shift the lines of %1; it was not saved.</translation>
    </message>
    <message>
        <source>Il carattere &quot;%1&quot; non si può scrivere nel file delle impostazioni %2 (codifica Windows 1252); il file non è stato salvato.</source>
        <translation>The character &quot;%1&quot; cannot be written in the settings file %2 (Windows code page 1252); it was not saved.</translation>
    </message>
    <message>
        <source>Il file delle impostazioni %1 non si può scrivere: %2</source>
        <translation>The settings file %1 cannot be written: %2</translation>
    </message>
    <message>
        <source>Il file delle impostazioni %1 non si può leggere: %2</source>
        <translation>The settings file %1 cannot be read: %2</translation>
    </message>
    <message>
        <source>Il file delle impostazioni %1 dovrebbe avere %2 righe, ne ha %3: non è stato scritto da questo programma, oppure è stato troncato.</source>
        <translation>The settings file %1 should have %2 lines but has %3: it was not written by this program, or it was cut short.</translation>
    </message>
    <message>
        <source>è vuota: il motore di prenotazione ha bisogno del codice dell&apos;albergo</source>
        <translation>is empty: the booking engine needs the hotel&apos;s code</translation>
    </message>
    <message>
        <source>non è un numero intero da -32768 a 32767</source>
        <translation>is not a whole number from -32768 to 32767</translation>
    </message>
</context>
<context>
    <name>SettingsForm</name>
    <message>
        <source>Host name</source>
        <translation>Host name</translation>
    </message>
    <message>
        <source>Porta</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>URI</source>
        <translation>URI</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Hotel ID</source>
        <translation>Hotel ID</translation>
    </message>
    <message>
        <source>Portals ID</source>
        <translation>Portals ID</translation>
    </message>
    <message>
        <source>Cod. Arr.</source>
        <translation>Arr. code</translation>
    </message>
    <message>
        <source>Cod. Add.</source>
        <translation>Charge code</translation>
    </message>
</context>
<context>
    <name>SettingsProblem</name>
    <message>
        <source>non è un indirizzo http o https</source>
        <translation>is not an http or https address</translation>
    </message>
</context>
<context>
    <name>StayCheck</name>
    <message>
        <source>Errore riscontrato nella Prenotazione n. %1</source>
        <translation>Error found in Reservation no. %1</translation>
    </message>
    <message>
        <source>Errore</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>StoreLock</name>
    <message>
        <source>La cartella di lavoro %1 non si può bloccare: non vi si può aprire %2</source>
        <translation>The working folder %1 cannot be locked: %2 cannot be opened there</translation>
    </message>
    <message>
        <source>La cartella di lavoro %1 non si può bloccare: non vi si può aprire %2 (%3)</source>
        <translation>The working folder %1 cannot be locked: %2 cannot be opened there (%3)</translation>
    </message>
    <message>
        <source>La cartella di lavoro %1 è in uso: chiudere ogni finestra e comando di Kestrin e fermare il servizio prima di riprovare</source>
        <translation>The working folder %1 is in use: close every Kestrin window and command and stop the service before trying again</translation>
    </message>
    <message>
        <source>La cartella di lavoro %1 è bloccata da un ripristino in corso</source>
        <translation>The working folder %1 is locked by a restore in progress</translation>
    </message>
    <message>
        <source>La cartella di lavoro %1 non si può bloccare (%2)</source>
        <translation>The working folder %1 cannot be locked (%2)</translation>
    </message>
</context>
<context>
    <name>TerminalProgress</name>
    <message>
        <source>richiesta</source>
        <translation>request</translation>
    </message>
    <message>
        <source>contatto il motore di prenotazione (%1) </source>
        <translation>contacting the booking engine (%1) </translation>
    </message>
    <message>
        <source>risposta ricevuta (%1 caratteri)</source>
        <translation>answer received (%1 characters)</translation>
    </message>
    <message>
        <source>non riuscito</source>
        <translation>failed</translation>
    </message>
</context>
<context>
    <name>TerminalQuestions</name>
    <message>
        <source>(end of input)</source>
        <translation>(end of input)</translation>
    </message>
    <message>
        <source>(s/n) &gt; </source>
        <translation>(y/n) &gt; </translation>
    </message>
    <message>
        <source>Rispondere s oppure n.</source>
        <translation>Answer y or n.</translation>
    </message>
</context>
<context>
    <name>UpdateAvailability</name>
    <message>
        <source>La Prenotazione n. %1 ha più di 5 cifre: sul planning camere le sue notti mostrano &quot;*****&quot; al posto del numero.</source>
        <translation>Reservation no. %1 has more than 5 digits: on the room planning its nights show &quot;*****&quot; instead of the number.</translation>
    </message>
    <message>
        <source>Planning camere</source>
        <translation>Room planning</translation>
    </message>
</context>
<context>
    <name>WebReservation</name>
    <message>
        <source>Non letta: %1</source>
        <translation>Not read: %1</translation>
    </message>
    <message>
        <source>Non letta</source>
        <translation>Not read</translation>
    </message>
    <message>
        <source>In attesa</source>
        <translation>Waiting</translation>
    </message>
    <message>
        <source>Registrata</source>
        <translation>Registered</translation>
    </message>
    <message>
        <source>Nessuna camera</source>
        <translation>No room</translation>
    </message>
    <message>
        <source>Cancellata</source>
        <translation>Cancelled</translation>
    </message>
    <message>
        <source>Modificata</source>
        <translation>Modified</translation>
    </message>
    <message>
        <source>Respinta</source>
        <translation>Refused</translation>
    </message>
    <message>
        <source>conferma in sospeso</source>
        <translation>confirmation pending</translation>
    </message>
    <message>
        <source>SOVRAPRENOTATA (%1)</source>
        <translation>OVERBOOKED (%1)</translation>
    </message>
    <message>
        <source>Respinta: %1</source>
        <translation>Refused: %1</translation>
    </message>
    <message>
        <source>Cancellazione da eseguire (l&apos;ultimo tentativo non è riuscito)</source>
        <translation>Cancellation to carry out (the last attempt failed)</translation>
    </message>
    <message>
        <source>In attesa di revisione (l&apos;ultimo tentativo non è riuscito)</source>
        <translation>Waiting for review (the last attempt failed)</translation>
    </message>
    <message>
        <source>Cancellazione da eseguire</source>
        <translation>Cancellation to carry out</translation>
    </message>
    <message>
        <source>In attesa di revisione</source>
        <translation>Waiting for review</translation>
    </message>
    <message>
        <source>Cancellazione eseguita (n. %1)</source>
        <translation>Cancellation carried out (no. %1)</translation>
    </message>
    <message>
        <source>Cancellazione senza prenotazione da cancellare</source>
        <translation>Cancellation without a reservation to cancel</translation>
    </message>
    <message>
        <source>Nessuna camera assegnata: non registrata</source>
        <translation>No room given: not registered</translation>
    </message>
    <message>
        <source>Cancellata (n. %1)</source>
        <translation>Cancelled (no. %1)</translation>
    </message>
    <message>
        <source>Modificata dopo la registrazione (n. %1, camere %2): in attesa di decisione</source>
        <translation>Changed after registration (no. %1, rooms %2): waiting for a decision</translation>
    </message>
    <message>
        <source>Modificata dopo la registrazione (n. %1, camere %2): scheda non aggiornata</source>
        <translation>Changed after registration (no. %1, rooms %2): card left as it was</translation>
    </message>
    <message>
        <source>Registrata n. %1, camere %2 (modifica riportata)</source>
        <translation>Registered no. %1, rooms %2 (change carried)</translation>
    </message>
    <message>
        <source>Registrata n. %1, camere %2</source>
        <translation>Registered no. %1, rooms %2</translation>
    </message>
    <message>
        <source>Cancellata prima della revisione</source>
        <translation>Cancelled before review</translation>
    </message>
</context>
<context>
    <name>WebReservationDetails</name>
    <message>
        <source>Prenotazione web %1 (ID motore %2)</source>
        <translation>Web reservation %1 (engine ID %2)</translation>
    </message>
    <message>
        <source>Ospite: %1</source>
        <translation>Guest: %1</translation>
    </message>
    <message>
        <source>Dal %1 al %2, notti: %3</source>
        <translation>From %1 to %2, nights: %3</translation>
    </message>
    <message>
        <source>Totale: %1</source>
        <translation>Total: %1</translation>
    </message>
    <message>
        <source>Stato: %1</source>
        <translation>State: %1</translation>
    </message>
    <message>
        <source>Problema: %1</source>
        <translation>Problem: %1</translation>
    </message>
    <message>
        <source>Modifiche:</source>
        <translation>Changes:</translation>
    </message>
    <message>
        <source>Camere:</source>
        <translation>Rooms:</translation>
    </message>
    <message>
        <source>  %1 × %2 %3, ospiti %4, prezzo %5</source>
        <translation>  %1 × %2 %3, guests %4, price %5</translation>
    </message>
    <message>
        <source>  assegnate: %1</source>
        <translation>  given: %1</translation>
    </message>
    <message>
        <source>Prezzi per notte:</source>
        <translation>Prices per night:</translation>
    </message>
    <message>
        <source>Storia:</source>
        <translation>History:</translation>
    </message>
</context>
<context>
    <name>WebReservationsFilter</name>
    <message>
        <source>Conferma in sospeso</source>
        <translation>Confirmation pending</translation>
    </message>
    <message>
        <source>Sovraprenotata</source>
        <translation>Overbooked</translation>
    </message>
    <message>
        <source>Tutte</source>
        <translation>All</translation>
    </message>
</context>
<context>
    <name>XmlElementReader</name>
    <message>
        <source>riga %1, colonna %2: %3</source>
        <translation>line %1, column %2: %3</translation>
    </message>
    <message>
        <source>nessun elemento XML</source>
        <translation>no XML element</translation>
    </message>
</context>
<context>
    <name>kestrin::ActivityLogModel</name>
    <message>
        <source>Data e ora</source>
        <translation>Date and time</translation>
    </message>
    <message>
        <source>Postazione</source>
        <translation>Workstation</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Prenotazione</source>
        <translation>Reservation</translation>
    </message>
    <message>
        <source>Descrizione</source>
        <translation>Description</translation>
    </message>
</context>
<context>
    <name>kestrin::PRDeskTop</name>
    <message>
        <source>Ferma</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Interfaccia Tamsa &lt;--&gt; Velmora</source>
        <translation>Tamsa &lt;--&gt; Velmora Interface</translation>
    </message>
    <message>
        <source>Ferma lo scarico in corso; nulla di registrato va perso</source>
        <translation>Stops the running download; nothing already stored is lost</translation>
    </message>
    <message>
        <source>Parametri</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Riduci</source>
        <translation>Minimise</translation>
    </message>
    <message>
        <source>Archivio</source>
        <translation>Archive</translation>
    </message>
    <message>
        <source>Visualizza</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>Arrangiamenti</source>
        <translation>Arrangements</translation>
    </message>
    <message>
        <source>Conferme in sospeso</source>
        <translation>Pending confirmations</translation>
    </message>
    <message>
        <source>Tabellone camere</source>
        <translation>Room board</translation>
    </message>
    <message>
        <source>&amp;Esci</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Impostazioni</source>
        <translation>&amp;Settings</translation>
    </message>
    <message>
        <source>&amp;Visualizza</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>Attenzione: la password viaggia senza cifratura verso %1 (usare https)</source>
        <translation>Warning: the password travels unencrypted to %1 (use https)</translation>
    </message>
    <message>
        <source>Uno scarico è in corso. Fermarlo e chiudere il programma quando è finito?</source>
        <translation>A download is running. Stop it and close the program when it has finished?</translation>
    </message>
    <message>
        <source>getHotels</source>
        <translation>Get hotels</translation>
    </message>
    <message>
        <source>getPortals</source>
        <translation>Get portals</translation>
    </message>
    <message>
        <source>getRooms</source>
        <translation>Get rooms</translation>
    </message>
    <message>
        <source>reservations With Details</source>
        <translation>Reservations with details</translation>
    </message>
    <message>
        <source>view Inventory</source>
        <translation>View inventory</translation>
    </message>
    <message>
        <source>modify Inventory</source>
        <translation>Modify inventory</translation>
    </message>
    <message>
        <source>getRate Comparison Hotels</source>
        <translation>Rate comparison: hotels</translation>
    </message>
    <message>
        <source>getRate Comparison Rooms</source>
        <translation>Rate comparison: rooms</translation>
    </message>
    <message>
        <source>view Rates</source>
        <translation>View rates</translation>
    </message>
    <message>
        <source>change Password</source>
        <translation>Change password</translation>
    </message>
    <message>
        <source>Types of rooms Tamsa</source>
        <translation>Tamsa room types</translation>
    </message>
    <message>
        <source>Scarico dell&apos;elenco camere in corso...</source>
        <translation>Downloading the room list...</translation>
    </message>
    <message>
        <source>Scarico delle prenotazioni in corso...</source>
        <translation>Downloading the reservations...</translation>
    </message>
    <message>
        <source>Lettura disponibilità in corso...</source>
        <translation>Reading the availability...</translation>
    </message>
    <message>
        <source>Invio disponibilità in corso...</source>
        <translation>Sending the availability...</translation>
    </message>
    <message>
        <source>Funzione non disponibile in questa installazione.</source>
        <translation>This function is not available in this installation.</translation>
    </message>
    <message>
        <source>Velmora</source>
        <translation>Velmora</translation>
    </message>
    <message>
        <source>Conferme in sospeso: ?</source>
        <translation>Pending confirmations: ?</translation>
    </message>
    <message>
        <source>Nuove prenotazioni dal web</source>
        <translation>New web reservations</translation>
    </message>
    <message>
        <source>Prenotazioni on-line</source>
        <translation>Online reservations</translation>
    </message>
    <message>
        <source>Errore</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Prenotazioni web</source>
        <translation>Web reservations</translation>
    </message>
    <message>
        <source>Registro attività</source>
        <translation>Activity log</translation>
    </message>
    <message>
        <source>non offerto da questo motore di prenotazione</source>
        <translation>not offered by this booking engine</translation>
    </message>
    <message>
        <source>Scarica ora</source>
        <translation>Download now</translation>
    </message>
    <message>
        <source>Rivedi ora</source>
        <translation>Review now</translation>
    </message>
    <message>
        <source>&amp;Prenotazioni</source>
        <translation>&amp;Reservations</translation>
    </message>
    <message>
        <source>Il servizio scarica le prenotazioni</source>
        <translation>The service downloads the reservations</translation>
    </message>
    <message>
        <source>Il servizio di questa cartella scarica le prenotazioni secondo il suo orario; &quot;Scarica ora&quot; e lo scarico manuale gli chiedono uno scarico. La revisione si fa qui.</source>
        <translation>The service of this folder downloads the reservations on its schedule; &quot;Download now&quot; and the manual download ask it for a download. The review is done here.</translation>
    </message>
    <message>
        <source>Scarico chiesto al servizio</source>
        <translation>Download asked of the service</translation>
    </message>
    <message>
        <source>Scarico del %1 chiesto al servizio</source>
        <translation>Download of %1 asked of the service</translation>
    </message>
    <message>
        <source>Revisione delle prenotazioni in corso...</source>
        <translation>Reviewing the reservations...</translation>
    </message>
</context>
<context>
    <name>kestrin::PRRooms</name>
    <message>
        <source>Rooms assignment</source>
        <translation>Rooms assignment</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Remove</translation>
    </message>
    <message>
        <source>Hotel</source>
        <translation>Hotel</translation>
    </message>
    <message>
        <source>TABLE OF ROOMS</source>
        <translation>TABLE OF ROOMS</translation>
    </message>
    <message>
        <source>Id</source>
        <translation>Id</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>Tamsa type of room</source>
        <translation>Tamsa room type</translation>
    </message>
</context>
<context>
    <name>kestrin::PRateParam</name>
    <message>
        <source>Attivo</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Parametri web services</source>
        <translation>Web services settings</translation>
    </message>
    <message>
        <source>&amp;Registra</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>&amp;Esci</source>
        <translation>E&amp;xit</translation>
    </message>
</context>
<context>
    <name>kestrin::PlanningBoardWindow</name>
    <message>
        <source>Tabellone camere</source>
        <translation>Room board</translation>
    </message>
    <message>
        <source>&lt; Mese prima</source>
        <translation>&lt; Previous month</translation>
    </message>
    <message>
        <source>Mese dopo &gt;</source>
        <translation>Next month &gt;</translation>
    </message>
    <message>
        <source>Stampa...</source>
        <translation>Print...</translation>
    </message>
    <message>
        <source>Chiudi</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Il tabellone non si può leggere: %1</source>
        <translation>The board cannot be read: %1</translation>
    </message>
</context>
<context>
    <name>kestrin::RoomQuestionDialog</name>
    <message>
        <source>Camera</source>
        <translation>Room</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Letti</source>
        <translation>Beds</translation>
    </message>
    <message>
        <source>Attributi</source>
        <translation>Features</translation>
    </message>
</context>
<context>
    <name>kestrin::WBArran</name>
    <message>
        <source>Tabella Arrangiamenti</source>
        <translation>Arrangements table</translation>
    </message>
    <message>
        <source>Inserimento / Modifica arrangiamenti </source>
        <translation>Add / change arrangements </translation>
    </message>
    <message>
        <source>Arrang. in Tamsa</source>
        <translation>Arrangement in Tamsa</translation>
    </message>
    <message>
        <source>Cod. voce in Tamsa</source>
        <translation>Charge item in Tamsa</translation>
    </message>
    <message>
        <source>Tipo camera Kestrin</source>
        <translation>Kestrin room type</translation>
    </message>
    <message>
        <source>Tipo tariffa Kestrin</source>
        <translation>Kestrin rate type</translation>
    </message>
    <message>
        <source>&amp;Registra</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>&amp;Stampa</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>&amp;Esci</source>
        <translation>E&amp;xit</translation>
    </message>
</context>
<context>
    <name>kestrin::WebReservationsModel</name>
    <message>
        <source>Prenotazione web</source>
        <translation>Web reservation</translation>
    </message>
    <message>
        <source>Stato</source>
        <translation>State</translation>
    </message>
    <message>
        <source>Arrivo</source>
        <translation>Arrival</translation>
    </message>
    <message>
        <source>Partenza</source>
        <translation>Departure</translation>
    </message>
    <message>
        <source>Ospite</source>
        <translation>Guest</translation>
    </message>
    <message>
        <source>Totale</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Scheda</source>
        <translation>Card</translation>
    </message>
    <message>
        <source>Camere</source>
        <translation>Rooms</translation>
    </message>
    <message>
        <source>ID motore</source>
        <translation>Engine ID</translation>
    </message>
</context>
</TS>
