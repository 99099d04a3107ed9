<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="it_IT">
<context>
    <name>AcknowledgeRequests</name>
    <message>
        <source>Le conferme per il server AlpineBits non sono state annotate: %1</source>
        <translation>The acknowledgements for the AlpineBits server were not recorded: %1</translation>
    </message>
    <message>
        <source>AlpineBits</source>
        <translation>AlpineBits</translation>
    </message>
    <message>
        <source>Il server AlpineBits segnala: %1</source>
        <translation>The AlpineBits server reports: %1</translation>
    </message>
</context>
<context>
    <name>AlpineBitsHandshake</name>
    <message>
        <source>il server AlpineBits non accetta l&apos;utente e la password (HTTP 401): controllare Account e Password nei parametri web services</source>
        <translation>the AlpineBits server does not accept the user and password (HTTP 401): check Account and Password in the web services settings</translation>
    </message>
    <message>
        <source>il server AlpineBits non offre la lettura delle richieste degli ospiti (action_OTA_Read): le prenotazioni non si possono scaricare</source>
        <translation>the AlpineBits server does not offer reading guest requests (action_OTA_Read): reservations cannot be downloaded</translation>
    </message>
    <message>
        <source>il server AlpineBits non accetta le camere libere per tipo di camera (action_OTA_HotelInvCountNotif con OTA_HotelInvCountNotif_accept_categories): le camere libere non gli vengono inviate</source>
        <translation>the AlpineBits server does not take free rooms per room type (action_OTA_HotelInvCountNotif with OTA_HotelInvCountNotif_accept_categories): free rooms are not sent to it</translation>
    </message>
    <message>
        <source>il server AlpineBits non accetta né variazioni né elenchi completi delle camere libere: non gli vengono inviate</source>
        <translation>the AlpineBits server takes neither changes nor complete lists of free rooms: none are sent to it</translation>
    </message>
    <message>
        <source>il server AlpineBits non accetta variazioni delle camere libere: gli vengono inviati solo elenchi completi</source>
        <translation>the AlpineBits server does not take changes of free rooms: only complete lists are sent to it</translation>
    </message>
    <message>
        <source>il server AlpineBits non parla la versione %1 dello standard</source>
        <translation>the AlpineBits server does not speak version %1 of the standard</translation>
    </message>
</context>
<context>
    <name>AlpineBitsReservation</name>
    <message>
        <source>il codice del tipo di camera &quot;%1&quot; ha più di %2 caratteri, e i tipi di camera dei libri ne hanno al massimo %2</source>
        <translation>the room type code &quot;%1&quot; has more than %2 characters, and the room types of the books have at most %2</translation>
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
    <name>BackupCommands</name>
    <message>
        <source>Impossibile conservare l&apos;archivio sostituito come %1</source>
        <translation>Cannot keep the store it replaces as %1</translation>
    </message>
    <message>
        <source>L&apos;archivio è stato copiato in %1</source>
        <translation>The store was copied into %1</translation>
    </message>
    <message>
        <source>l&apos;archivio è su un server PostgreSQL: rimettere una copia di pg_dump con pg_restore (vedi il README)</source>
        <translation>the store is on a PostgreSQL server: put a dump back with pg_restore (see the README)</translation>
    </message>
    <message>
        <source>%1 non è una copia di un archivio</source>
        <translation>%1 is not a copy of a store</translation>
    </message>
    <message>
        <source>impossibile copiare %1 in %2</source>
        <translation>cannot copy %1 into %2</translation>
    </message>
    <message>
        <source>%1 non supera il controllo; nulla è stato sostituito:</source>
        <translation>%1 does not pass the check; nothing was replaced:</translation>
    </message>
    <message>
        <source>Impossibile mettere la copia al posto di %1</source>
        <translation>Cannot put the copy in place of %1</translation>
    </message>
    <message>
        <source>L&apos;archivio %1 è accettato come archivio di questa cartella</source>
        <translation>The store %1 is accepted as this folder&apos;s store</translation>
    </message>
    <message>
        <source>L&apos;archivio %1 è stato rimesso da %2</source>
        <translation>The store %1 was put back from %2</translation>
    </message>
    <message>
        <source>; l&apos;archivio sostituito è conservato come %1</source>
        <translation>; the store it replaced is kept as %1</translation>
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
    <name>CheckCommand</name>
    <message>
        <source>L&apos;archivio è sano: ogni regola è rispettata</source>
        <translation>The store is sound: every rule holds</translation>
    </message>
    <message>
        <source>difetti trovati: %1</source>
        <translation>faults found: %1</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>attenzione: la password dell&apos;account viaggia in chiaro verso %1 (usare https)</source>
        <translation>warning: the account password is sent unencrypted to %1 (use https)</translation>
    </message>
    <message>
        <source>Copia l&apos;archivio mentre Kestrin lavora, nel file o nella cartella DEST.</source>
        <translation>Copy the store while Kestrin runs, into the file or folder DEST.</translation>
    </message>
    <message>
        <source>Rimette al suo posto una copia dell&apos;archivio (controllata prima; l&apos;archivio che sostituisce resta accanto).</source>
        <translation>Put a copy of the store back (checked first; the store it replaces is kept beside it).</translation>
    </message>
    <message>
        <source>Controlla l&apos;integrità dell&apos;archivio e le regole dei libri; stato 1 con una riga per difetto.</source>
        <translation>Check the store&apos;s integrity and the rules of the books; status 1 with one line per fault.</translation>
    </message>
    <message>
        <source>Cartella di lavoro (predefinita: KESTRIN_WORKDIR, altrimenti WorkDir di /etc/kestrin/kestrin.conf, altrimenti la cartella corrente).</source>
        <translation>Working folder (default: KESTRIN_WORKDIR, else WorkDir of /etc/kestrin/kestrin.conf, else the current folder).</translation>
    </message>
    <message>
        <source>Mostra questo aiuto.</source>
        <translation>Show this help.</translation>
    </message>
    <message>
        <source>Mostra la versione del programma.</source>
        <translation>Show the program&apos;s version.</translation>
    </message>
    <message>
        <source>Nessuna conferma in sospeso</source>
        <translation>No confirmation is pending</translation>
    </message>
    <message>
        <source>NPren	primo tentativo	ultimo tentativo	tentativi	ultimo errore</source>
        <translation>NPren	first tried	last tried	attempts	last error</translation>
    </message>
    <message>
        <source>Uso: kestrin migrate --to CONNECTION [--workdir DIR]</source>
        <translation>Usage: kestrin migrate --to CONNECTION [--workdir DIR]</translation>
    </message>
    <message>
        <source>Nessun database in %1: niente da migrare</source>
        <translation>No databases in %1: nothing to migrate</translation>
    </message>
    <message>
        <source>%1.%2: %3 righe, %4 sul server</source>
        <translation>%1.%2: %3 rows, %4 on the server</translation>
    </message>
    <message>
        <source>%1 tabelle e %2 righe migrate; i conteggi coincidono</source>
        <translation>%1 tables and %2 rows migrated; the counts agree</translation>
    </message>
    <message>
        <source>Inviare la modifica dell&apos;inventario a %1? Cambia subito la disponibilità offerta dal motore di prenotazione.</source>
        <translation>Send the inventory change to %1? It changes the availability the booking engine offers at once.</translation>
    </message>
    <message>
        <source>Nulla è stato inviato (--yes invia senza chiedere)</source>
        <translation>Nothing was sent (--yes sends without asking)</translation>
    </message>
    <message>
        <source>Crea i database, le tabelle e i campi del file dello schema che mancano.</source>
        <translation>Create the databases, tables and fields of the schema file that are missing.</translation>
    </message>
    <message>
        <source>File dello schema (predefinito: KESTRIN.DBT della cartella di lavoro).</source>
        <translation>Schema file (default: KESTRIN.DBT of the working folder).</translation>
    </message>
    <message>
        <source>Copia ogni database della cartella di lavoro in un database PostgreSQL e confronta il numero delle righe.</source>
        <translation>Copy every database of the working folder into a PostgreSQL database and check the row counts.</translation>
    </message>
    <message>
        <source>Connessione PostgreSQL (testo di libpq o URL).</source>
        <translation>PostgreSQL connection (libpq string or URL).</translation>
    </message>
    <message>
        <source>Scarica le prenotazioni di ieri e di oggi (o di --date e del giorno prima) e le salva nell&apos;archivio.</source>
        <translation>Download the reservations of yesterday and today (or of --date and the day before) and store them.</translation>
    </message>
    <message>
        <source>Scarica attorno a questo giorno invece che a oggi.</source>
        <translation>Download around this day instead of today.</translation>
    </message>
    <message>
        <source>Salva nell&apos;archivio le prenotazioni di un file di risposta conservato, come fa uno scaricamento.</source>
        <translation>Store the reservations of a kept answer file, as a download does.</translation>
    </message>
    <message>
        <source>Rivede al terminale le nuove prenotazioni web ancora in attesa.</source>
        <translation>Review the new web reservations still waiting, on the terminal.</translation>
    </message>
    <message>
        <source>Esegue gli scaricamenti in orario fino all&apos;arresto (il servizio); le nuove prenotazioni si rivedono al terminale o restano per la finestra (Run/NewReservations di Kestrin.ini).</source>
        <translation>Run the download schedule until stopped (the service); new reservations are reviewed on the terminal or left for the window (Run/NewReservations of Kestrin.ini).</translation>
    </message>
    <message>
        <source>Scarica una volta anche all&apos;avvio.</source>
        <translation>Download once at start too.</translation>
    </message>
    <message>
        <source>Scarica i tipi di camera del motore di prenotazione; i nuovi si aggiungono senza abbinamento.</source>
        <translation>Download the booking engine&apos;s room types; new ones are added unmapped.</translation>
    </message>
    <message>
        <source>Invia la richiesta di lettura dell&apos;inventario e stampa la risposta.</source>
        <translation>Send the inventory view request and print the answer.</translation>
    </message>
    <message>
        <source>Invia la richiesta di modifica dell&apos;inventario, dopo averlo chiesto, e stampa la risposta.</source>
        <translation>Send the inventory modify request, after asking, and print the answer.</translation>
    </message>
    <message>
        <source>Invia senza chiedere.</source>
        <translation>Send without asking.</translation>
    </message>
    <message>
        <source>Passa l&apos;archivio delle prenotazioni al programma di stampa.</source>
        <translation>Hand the reservation archive to the print program.</translation>
    </message>
    <message>
        <source>Elenca le conferme che il motore di prenotazione non ha ancora accettato.</source>
        <translation>List the confirmations the booking engine has not taken yet.</translation>
    </message>
    <message>
        <source>Stampa il registro attività (scaricamenti, registrazioni, cancellazioni, errori).</source>
        <translation>Print the activity log (downloads, registrations, cancellations, errors).</translation>
    </message>
    <message>
        <source>Solo le voci da questo giorno in poi.</source>
        <translation>Only the entries from this day on.</translation>
    </message>
    <message>
        <source>Uso: kestrin [comando] [--workdir DIR] [opzioni]
Senza comando si apre la finestra principale. kestrin COMANDO --help dice che cosa accetta un comando.

Comandi:</source>
        <translation>Usage: kestrin [command] [--workdir DIR] [options]
Without a command the main window opens. kestrin COMMAND --help tells what a command takes.

Commands:</translation>
    </message>
    <message>
        <source>Opzioni:</source>
        <translation>Options:</translation>
    </message>
    <message>
        <source>Uso: %1</source>
        <translation>Usage: %1</translation>
    </message>
    <message>
        <source>%1 (kestrin --help elenca le opzioni)</source>
        <translation>%1 (kestrin --help lists the options)</translation>
    </message>
    <message>
        <source>comando sconosciuto &apos;%1&apos; (kestrin --help elenca i comandi)</source>
        <translation>unknown command &apos;%1&apos; (kestrin --help lists the commands)</translation>
    </message>
    <message>
        <source>questa versione non ha la finestra; indicare un comando (kestrin --help li elenca)</source>
        <translation>this build has no window; name a command (kestrin --help lists them)</translation>
    </message>
    <message>
        <source>attenzione: %1</source>
        <translation>warning: %1</translation>
    </message>
    <message>
        <source>%1 (kestrin %2 --help elenca le sue opzioni)</source>
        <translation>%1 (kestrin %2 --help lists its options)</translation>
    </message>
    <message>
        <source>attende %1, ricevuto &apos;%2&apos;</source>
        <translation>expects %1, got &apos;%2&apos;</translation>
    </message>
    <message>
        <source>la cartella di lavoro %1 non esiste</source>
        <translation>the working folder %1 does not exist</translation>
    </message>
    <message>
        <source>non accetta argomenti, ricevuto &apos;%1&apos;</source>
        <translation>expects no arguments, got &apos;%1&apos;</translation>
    </message>
    <message>
        <source>nessuno schermo per la finestra principale (DISPLAY non è impostato); i comandi funzionano senza (kestrin --help li elenca)</source>
        <translation>no display for the main window (DISPLAY is not set); the commands run without one (kestrin --help lists them)</translation>
    </message>
    <message>
        <source>Stato di uscita:
  0 fatto; 1 il lavoro non è riuscito (download, intake: la risposta non è stata salvata per intero);
  2 argomenti sbagliati o cartella inesistente; 3 impostazioni inutilizzabili o comando
  che il protocollo scelto non offre; 4 un altro Kestrin detiene la cartella;
  5 l&apos;archivio manca, è vuoto o non si può aprire.</source>
        <translation>Exit status:
  0 done; 1 the work failed (download, intake: the answer was not stored whole);
  2 wrong arguments or no such folder; 3 settings that cannot be used or a command
  the chosen protocol does not offer; 4 another Kestrin holds the folder;
  5 the store is missing, empty or cannot be opened.</translation>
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
    <message>
        <source>AlpineBits</source>
        <translation>AlpineBits</translation>
    </message>
    <message>
        <source>Le prenotazioni non si possono scaricare dal server AlpineBits: %1</source>
        <translation>The reservations cannot be downloaded from the AlpineBits server: %1</translation>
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
    <name>FreeRoomsFigure</name>
    <message>
        <source>Il tipo di camera Tamsa %1 è al livello 1 sia di %2 sia di %3: le sue camere si offrono solo sotto %2, perché il motore non le venda due volte</source>
        <translation>The Tamsa room type %1 is at level 1 of both %2 and %3: its rooms are offered under %2 only, so that the engine does not sell them twice</translation>
    </message>
</context>
<context>
    <name>FreeRoomsSync</name>
    <message>
        <source>Camere libere</source>
        <translation>Free rooms</translation>
    </message>
    <message>
        <source>Le camere libere non sono state comunicate al motore di prenotazione: %1
Saranno comunicate al prossimo invio.</source>
        <translation>The free rooms were not told to the booking engine: %1
They will be told at the next push.</translation>
    </message>
    <message>
        <source>Il motore di prenotazione segnala sulle camere libere: %1</source>
        <translation>The booking engine reports on the free rooms: %1</translation>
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
    <message>
        <source>&quot;%1&quot; non è un tipo di camera (fino a %2 caratteri) seguito da due punti e da un numero di camere, una volta sola per tipo</source>
        <translation>&quot;%1&quot; is not a room type (up to %2 characters) followed by a colon and a number of rooms, once per type</translation>
    </message>
    <message>
        <source>non è una versione che Kestrin parla: %1</source>
        <translation>is not a version Kestrin speaks: %1</translation>
    </message>
    <message>
        <source>contiene caratteri che un&apos;intestazione HTTP non ammette (solo lettere e segni ASCII)</source>
        <translation>holds characters an HTTP header does not allow (ASCII letters and signs only)</translation>
    </message>
</context>
<context>
    <name>LogCommand</name>
    <message>
        <source>Data non valida (GG/MM/AAAA): %1</source>
        <translation>Not a valid date (DD/MM/YYYY): %1</translation>
    </message>
    <message>
        <source>Il registro attività non ha voci da quel giorno</source>
        <translation>The activity log has no entries since then</translation>
    </message>
    <message>
        <source>Il registro attività non ha voci</source>
        <translation>The activity log has no entries</translation>
    </message>
</context>
<context>
    <name>NightlyCare</name>
    <message>
        <source>controllo notturno: l&apos;archivio è sano</source>
        <translation>nightly check: the store is sound</translation>
    </message>
    <message>
        <source>controllo notturno: %1</source>
        <translation>nightly check: %1</translation>
    </message>
    <message>
        <source>copia notturna: impossibile creare la cartella %1</source>
        <translation>nightly backup: cannot make the folder %1</translation>
    </message>
    <message>
        <source>copia notturna: %1</source>
        <translation>nightly backup: %1</translation>
    </message>
    <message>
        <source>copia notturna: tolte %1 copie più vecchie di %2 giorni</source>
        <translation>nightly backup: removed %1 backups older than %2 days</translation>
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
    <message>
        <source>cancellazione di una prenotazione mai ricevuta</source>
        <translation>cancellation of a reservation never received</translation>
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
    <name>PlainCause</name>
    <message>
        <source>permesso negato</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>l&apos;archivio non si può scrivere (un file, una cartella o un file system di sola lettura)</source>
        <translation>the store cannot be written (a read-only file, folder or file system)</translation>
    </message>
    <message>
        <source>il disco non si è potuto leggere o scrivere</source>
        <translation>the disk could not be read or written</translation>
    </message>
    <message>
        <source>il file dell&apos;archivio è danneggiato</source>
        <translation>the store file is damaged</translation>
    </message>
    <message>
        <source>il disco è pieno</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>il file dell&apos;archivio non si può aprire (la cartella non esiste, o manca il permesso)</source>
        <translation>the store file cannot be opened (no such folder, or no permission)</translation>
    </message>
    <message>
        <source>esiste già (un&apos;altra postazione può averlo creato nello stesso momento)</source>
        <translation>it exists already (another workstation may have made it at the same moment)</translation>
    </message>
    <message>
        <source>esiste già</source>
        <translation>it exists already</translation>
    </message>
    <message>
        <source>permesso negato sul server del database</source>
        <translation>permission denied on the database server</translation>
    </message>
    <message>
        <source>il server del database non accetta modifiche (sola lettura)</source>
        <translation>the database server accepts no changes (read-only)</translation>
    </message>
    <message>
        <source>un&apos;altra postazione ha modificato gli stessi dati nello stesso momento</source>
        <translation>another workstation changed the same data at the same moment</translation>
    </message>
    <message>
        <source>il disco del server del database è pieno</source>
        <translation>the database server&apos;s disk is full</translation>
    </message>
    <message>
        <source>il server del database ha esaurito la memoria</source>
        <translation>the database server is out of memory</translation>
    </message>
    <message>
        <source>il server del database non accetta altre connessioni</source>
        <translation>the database server accepts no more connections</translation>
    </message>
    <message>
        <source>la connessione al server del database si è interrotta (server fermato o rete assente)</source>
        <translation>the connection to the database server was lost (server stopped or network down)</translation>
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
    <name>PostgresConnection</name>
    <message>
        <source>manca &quot;=&quot; dopo &quot;%1&quot; nella connessione</source>
        <translation>missing &quot;=&quot; after &quot;%1&quot; in the connection</translation>
    </message>
    <message>
        <source>il valore tra apici di &quot;%1&quot; non è chiuso</source>
        <translation>unterminated quoted value of &quot;%1&quot;</translation>
    </message>
    <message>
        <source>l&apos;URL della connessione non si può leggere: %1</source>
        <translation>the connection URL cannot be read: %1</translation>
    </message>
    <message>
        <source>la porta &quot;%1&quot; non è un numero</source>
        <translation>the port &quot;%1&quot; is not a number</translation>
    </message>
    <message>
        <source>Impossibile raggiungere il server PostgreSQL %1: %2</source>
        <translation>Cannot reach the PostgreSQL server %1: %2</translation>
    </message>
</context>
<context>
    <name>PostgresDriver</name>
    <message>
        <source>La connessione PostgreSQL delle impostazioni non è utilizzabile: %1</source>
        <translation>The PostgreSQL connection of the settings is not usable: %1</translation>
    </message>
    <message>
        <source>Impossibile impostare il tempo di attesa dei blocchi: %1</source>
        <translation>Cannot set the lock waiting time: %1</translation>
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
    <name>PrivateFiles</name>
    <message>
        <source>%1 è aperto agli altri utenti e non si può chiudere loro</source>
        <translation>%1 is open to other users and cannot be closed to them</translation>
    </message>
    <message>
        <source>la cartella di lavoro %1 è aperta agli altri utenti: possono elencarne i file (chmod o-rwx la chiude)</source>
        <translation>the working folder %1 is open to other users: they can list its files (chmod o-rwx closes it)</translation>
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
    <name>RestoreLock</name>
    <message>
        <source>L&apos;archivio %1 è aperto in un altro programma (processo %2): chiuderlo e riprovare</source>
        <translation>The store %1 is open in another program (process %2): close it and try again</translation>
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
    <message>
        <source>Prezzi per notte: il totale di ogni camera diviso per le sue notti (AlpineBits non dà il prezzo di ogni notte)</source>
        <translation>Nightly prices: each room's total divided by its nights (AlpineBits gives no price per night)</translation>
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
    <name>RoomsMapping</name>
    <message>
        <source>%1 è al livello 1 sia di %2 sia di %3: le sue camere si offrono solo sotto %2.</source>
        <translation>%1 is at level 1 of both %2 and %3: its rooms are offered under %2 only.</translation>
    </message>
    <message>
        <source>%1: nessuna camera (nessun tipo Tamsa al livello 1)</source>
        <translation>%1: no rooms (no Tamsa type at level 1)</translation>
    </message>
    <message>
        <source>%1: camere di %2</source>
        <translation>%1: rooms of %2</translation>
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
    <name>SchemaReport</name>
    <message>
        <source>attesi quattro campi ciascuno seguito da una virgola, &quot;tabella,campo,tipo,dimensione,&quot;</source>
        <translation>expected four fields each followed by a comma, &quot;table,field,type,size,&quot;</translation>
    </message>
    <message>
        <source>atteso come terzo campo un codice di tipo (da 1 a 8, 10 o 12), trovato &quot;%1&quot;</source>
        <translation>expected a field type code (1 to 8, 10 or 12) as the third field, got &quot;%1&quot;</translation>
    </message>
    <message>
        <source>atteso come quarto campo un numero intero (la dimensione), trovato &quot;%1&quot;</source>
        <translation>expected a whole number as the fourth field (the size), got &quot;%1&quot;</translation>
    </message>
    <message>
        <source>riga %1: %2: %3</source>
        <translation>line %1: %2: %3</translation>
    </message>
    <message>
        <source>%1 non si può leggere: %2</source>
        <translation>%1 cannot be read: %2</translation>
    </message>
    <message>
        <source>riga %1: %2 non è stato creato</source>
        <translation>line %1: %2 was not created</translation>
    </message>
    <message>
        <source>il database di &quot;%1&quot;</source>
        <translation>the database of &quot;%1&quot;</translation>
    </message>
    <message>
        <source>la tabella %1.%2</source>
        <translation>the table %1.%2</translation>
    </message>
    <message>
        <source>il campo %1.%2.%3</source>
        <translation>the field %1.%2.%3</translation>
    </message>
    <message>
        <source>attesa una riga di database &quot;[Nome.MDB]&quot;</source>
        <translation>expected a database line &quot;[Name.MDB]&quot;</translation>
    </message>
    <message>
        <source>una riga di campo prima di ogni riga di database &quot;[Nome.MDB]&quot;</source>
        <translation>a field line before any database line &quot;[Name.MDB]&quot;</translation>
    </message>
</context>
<context>
    <name>Session</name>
    <message>
        <source>Una riga di %1 si può bloccare solo dentro un&apos;operazione</source>
        <translation>A row of %1 can only be locked inside a unit of work</translation>
    </message>
</context>
<context>
    <name>SessionConnections</name>
    <message>
        <source>%1: i dati sono bloccati da un&apos;altra postazione. Attesi %2 secondi; nulla di questa operazione è stato salvato. (%3)</source>
        <translation>%1: the data is locked by another workstation. Waited %2 seconds; nothing of this unit of work was saved. (%3)</translation>
    </message>
    <message>
        <source>Un&apos;operazione è già aperta</source>
        <translation>A unit of work is already open</translation>
    </message>
    <message>
        <source>L&apos;operazione era già stata annullata perché un&apos;altra postazione teneva un blocco</source>
        <translation>The unit of work was already undone because another workstation held a lock</translation>
    </message>
    <message>
        <source>Impossibile salvare l&apos;operazione: %1</source>
        <translation>Cannot save the unit of work: %1</translation>
    </message>
    <message>
        <source>Impossibile annullare l&apos;operazione: %1</source>
        <translation>Cannot undo the unit of work: %1</translation>
    </message>
    <message>
        <source>Un punto di ripristino richiede un&apos;operazione aperta</source>
        <translation>A savepoint needs an open unit of work</translation>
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
    <name>SqlText</name>
    <message>
        <source>Le righe aggiunte insieme a %1 devono dare ogni loro campo una volta</source>
        <translation>Rows added together to %1 must set each of their fields once</translation>
    </message>
    <message>
        <source>Le righe aggiunte insieme a %1 devono dare gli stessi campi</source>
        <translation>Rows added together to %1 must set the same fields</translation>
    </message>
</context>
<context>
    <name>SqliteDriver</name>
    <message>
        <source>Se l&apos;archivio è danneggiato, rimettere l&apos;ultima copia con &quot;kestrin restore FILE --workdir %1&quot;.</source>
        <translation>If the store is damaged, put the last backup back with &quot;kestrin restore FILE --workdir %1&quot;.</translation>
    </message>
    <message>
        <source>Il file dell&apos;archivio è danneggiato: %1</source>
        <translation>The store file is damaged: %1</translation>
    </message>
</context>
<context>
    <name>SqliteTextFolding</name>
    <message>
        <source>Il driver SQLite di Qt non usa la libreria SQLite del sistema, quindi i testi non si possono confrontare senza badare alle maiuscole (%1)</source>
        <translation>The SQLite driver of Qt does not use the system&apos;s SQLite library, so text cannot be compared without regard to case (%1)</translation>
    </message>
</context>
<context>
    <name>StaffLanguage</name>
    <message>
        <source>la traduzione %1 non si può caricare</source>
        <translation>the translation %1 cannot be loaded</translation>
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
    <name>StoreBackup</name>
    <message>
        <source>non si può rinominare col suo nome</source>
        <translation>it cannot be renamed to its name</translation>
    </message>
    <message>
        <source>Impossibile copiare l&apos;archivio in %1: %2</source>
        <translation>Cannot copy the store into %1: %2</translation>
    </message>
    <message>
        <source>L&apos;archivio è su un server PostgreSQL e pg_dump non è installato qui (pacchetto Debian postgresql-client): copiare il database con pg_dump sul server</source>
        <translation>The store is on a PostgreSQL server and pg_dump is not installed here (Debian package postgresql-client): back the database up with pg_dump on the server</translation>
    </message>
    <message>
        <source>pg_dump non ha potuto copiare l&apos;archivio %1 in %2: %3</source>
        <translation>pg_dump could not copy the store %1 into %2: %3</translation>
    </message>
    <message>
        <source>Impossibile copiare l&apos;archivio in %1: il file esiste già</source>
        <translation>Cannot copy the store into %1: the file exists already</translation>
    </message>
</context>
<context>
    <name>StoreCheck</name>
    <message>
        <source>La prenotazione web %1 è salvata %2 volte</source>
        <translation>The web reservation %1 is stored %2 times</translation>
    </message>
    <message>
        <source>Una conferma attende nella coda d&apos;uscita per %1, che non è registrata</source>
        <translation>A confirmation waits in the outbox for %1, which is not registered</translation>
    </message>
    <message>
        <source>La presa in carico di %1 è tenuta da %2, un processo di questo computer che non c&apos;è più</source>
        <translation>The claim on %1 is held by %2, a process of this machine that is gone</translation>
    </message>
    <message>
        <source>%1 schede di prenotazione hanno lo stesso numero %2</source>
        <translation>%1 reservation cards share the number %2</translation>
    </message>
    <message>
        <source>La camera %1 è sulle prenotazioni %2 e %3 la notte del %4</source>
        <translation>Room %1 is on reservations %2 and %3 on the night of %4</translation>
    </message>
    <message>
        <source>La prenotazione web registrata %1 non ha una scheda di prenotazione</source>
        <translation>The registered web reservation %1 has no reservation card</translation>
    </message>
    <message>
        <source>La scheda %1 della prenotazione web %2 non ha camere</source>
        <translation>The card %1 of the web reservation %2 has no rooms</translation>
    </message>
    <message>
        <source>La scheda %1 della prenotazione web %2 ha un addebito per la notte del %3, fuori dal soggiorno (dal %4 al %5)</source>
        <translation>The card %1 of the web reservation %2 has a charge for the night of %3, outside its stay (%4 to %5)</translation>
    </message>
    <message>
        <source>Il planning camere non mostra la scheda %1 della prenotazione web %2 nella camera %3 la notte del %4</source>
        <translation>The room planning does not show the card %1 of the web reservation %2 in room %3 on the night of %4</translation>
    </message>
    <message>
        <source>Le disponibilità del tipo di camera %1 la notte del %2 confermano %3 camere, meno delle prenotazioni web registrate per esso (tra cui la scheda %4 di %5)</source>
        <translation>The day counts of room type %1 on the night of %2 confirm %3 rooms, fewer than the web reservations registered for it (the card %4 of %5 among them)</translation>
    </message>
</context>
<context>
    <name>StoreDriver</name>
    <message>
        <source>La tabella %1 di %2 non si può leggere: %3</source>
        <translation>The table %1 of %2 cannot be read: %3</translation>
    </message>
</context>
<context>
    <name>StoreGate</name>
    <message>
        <source>Nel database %1 non c&apos;è un archivio di Kestrin: questa cartella non è quella di un albergo (la finestra, &quot;kestrin download&quot; o &quot;kestrin upgrade-schema&quot; ne creano uno)</source>
        <translation>There is no Kestrin store in the database %1: this is not a hotel&apos;s folder (the window, &quot;kestrin download&quot; or &quot;kestrin upgrade-schema&quot; make one)</translation>
    </message>
    <message>
        <source>Nella cartella %1 non c&apos;è un archivio: non è la cartella di lavoro di un albergo (la finestra, &quot;kestrin download&quot; o &quot;kestrin upgrade-schema&quot; ne creano uno)</source>
        <translation>There is no store in %1: it is not a hotel&apos;s working folder (the window, &quot;kestrin download&quot; or &quot;kestrin upgrade-schema&quot; make one)</translation>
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
    <name>StoreMarker</name>
    <message>
        <source>Rimettere l&apos;ultima copia con pg_restore (vedi il README).</source>
        <translation>Put the last backup back with pg_restore (see the README).</translation>
    </message>
    <message>
        <source>Il database %1 manca sul server, ma questa cartella vi aveva l&apos;archivio (creato il %2, vedi %3): nulla è stato fatto. %4</source>
        <translation>The database %1 is missing on the server, though this folder had its store there (made on %2, see %3): nothing was done. %4</translation>
    </message>
    <message>
        <source>Il database %1 non contiene l&apos;archivio (nessuna tabella di Kestrin), ma questa cartella ve lo aveva (creato il %2, vedi %3): nulla è stato fatto, perché un archivio nuovo e vuoto non ne prenda il posto. %4</source>
        <translation>The database %1 holds no store (no Kestrin tables), though this folder had its store there (made on %2, see %3): nothing was done, so that no new, empty store takes its place. %4</translation>
    </message>
    <message>
        <source>Il database %1 contiene un altro archivio, non quello indicato da %2 (creato il %3): nulla è stato fatto, perché le prenotazioni non finiscano nei libri sbagliati. Controllare Database/Connection in Kestrin.ini; se questo database deve essere da ora l&apos;archivio dell&apos;albergo, cancellare %2 e riprovare.</source>
        <translation>The database %1 holds another store, not the one that %2 names (made on %3): nothing was done, so that no reservation goes into the wrong books. Check Database/Connection in Kestrin.ini; if this database is to be the hotel&apos;s store from now on, delete %2 and try again.</translation>
    </message>
    <message>
        <source>Rimettere l&apos;ultima copia con &quot;kestrin restore FILE --workdir %1&quot;.</source>
        <translation>Put the last backup back with &quot;kestrin restore FILE --workdir %1&quot;.</translation>
    </message>
    <message>
        <source>un giorno sconosciuto</source>
        <translation>an unknown day</translation>
    </message>
    <message>
        <source>L&apos;archivio %1 è vuoto, ma questa cartella ne aveva uno (creato il %2, vedi %3): nulla è stato fatto, perché un archivio nuovo e vuoto non ne prenda il posto. %4</source>
        <translation>The store %1 is empty, though this folder had one (made on %2, see %3): nothing was done, so that no new, empty store takes its place. %4</translation>
    </message>
    <message>
        <source>L&apos;archivio %1 manca, ma questa cartella ne aveva uno (creato il %2, vedi %3): nulla è stato fatto, perché un archivio nuovo e vuoto non ne prenda il posto. %4</source>
        <translation>The store %1 is missing, though this folder had one (made on %2, see %3): nothing was done, so that no new, empty store takes its place. %4</translation>
    </message>
    <message>
        <source>L&apos;archivio %1 non si può aprire: %2. %3</source>
        <translation>The store %1 cannot be opened: %2. %3</translation>
    </message>
    <message>
        <source>L&apos;archivio %1 non è quello indicato da %2 (creato il %3): se è stato rimesso da una copia di proposito, accettarlo con &quot;kestrin restore %1 --workdir %4&quot;</source>
        <translation>The store %1 is not the one that %2 names (made on %3): if it was put back from a copy on purpose, accept it with &quot;kestrin restore %1 --workdir %4&quot;</translation>
    </message>
</context>
<context>
    <name>StoreMigration</name>
    <message>
        <source>%1.%2 (%3 righe)</source>
        <translation>%1.%2 (%3 rows)</translation>
    </message>
    <message>
        <source>La destinazione contiene già righe in %1; nulla è stato copiato</source>
        <translation>The target already holds rows in %1; nothing was copied</translation>
    </message>
    <message>
        <source>%1.%2 contiene %3 righe ma ne sono arrivate %4; nulla è stato copiato</source>
        <translation>%1.%2 holds %3 rows but %4 arrived; nothing was copied</translation>
    </message>
</context>
<context>
    <name>StoreTask</name>
    <message>
        <source>Impossibile elencare i database</source>
        <translation>Cannot list the databases</translation>
    </message>
    <message>
        <source>Impossibile creare il database %1</source>
        <translation>Cannot create the database %1</translation>
    </message>
    <message>
        <source>Impossibile elencare le tabelle di %1</source>
        <translation>Cannot list the tables of %1</translation>
    </message>
    <message>
        <source>Impossibile leggere i campi di %1.%2</source>
        <translation>Cannot read the fields of %1.%2</translation>
    </message>
    <message>
        <source>Impossibile cercare l&apos;indice %1 di %2</source>
        <translation>Cannot look for the index %1 of %2</translation>
    </message>
    <message>
        <source>Impossibile leggere la tabella %1 di %2</source>
        <translation>Cannot read the table %1 of %2</translation>
    </message>
    <message>
        <source>Impossibile contare le righe di %1</source>
        <translation>Cannot count the rows of %1</translation>
    </message>
    <message>
        <source>Impossibile spiegare una lettura di %1</source>
        <translation>Cannot explain a read of %1</translation>
    </message>
    <message>
        <source>Impossibile aggiungere una riga a %1 di %2</source>
        <translation>Cannot add a row to %1 of %2</translation>
    </message>
    <message>
        <source>Impossibile aggiungere righe a %1 di %2</source>
        <translation>Cannot add rows to %1 of %2</translation>
    </message>
    <message>
        <source>Impossibile modificare righe di %1 di %2</source>
        <translation>Cannot change rows of %1 of %2</translation>
    </message>
    <message>
        <source>Impossibile modificare una riga di %1 di %2</source>
        <translation>Cannot change a row of %1 of %2</translation>
    </message>
    <message>
        <source>Impossibile eliminare una riga di %1 di %2</source>
        <translation>Cannot delete a row of %1 of %2</translation>
    </message>
    <message>
        <source>Impossibile eliminare righe di %1 di %2</source>
        <translation>Cannot delete rows of %1 of %2</translation>
    </message>
    <message>
        <source>Impossibile iniziare un&apos;operazione su %1</source>
        <translation>Cannot begin a unit of work on %1</translation>
    </message>
    <message>
        <source>Impossibile iniziare un&apos;operazione su %1 dopo le altre</source>
        <translation>Cannot begin a unit of work on %1 after the others</translation>
    </message>
    <message>
        <source>Impossibile segnare un punto di ripristino</source>
        <translation>Cannot set a savepoint</translation>
    </message>
    <message>
        <source>Impossibile stabilire quando i salvataggi raggiungono il disco</source>
        <translation>Cannot set when commits reach the disk</translation>
    </message>
    <message>
        <source>Impossibile annullare un passo dell&apos;operazione</source>
        <translation>Cannot undo a step of the unit of work</translation>
    </message>
    <message>
        <source>Impossibile confermare un passo dell&apos;operazione</source>
        <translation>Cannot keep a step of the unit of work</translation>
    </message>
    <message>
        <source>Impossibile creare la tabella %1 in %2</source>
        <translation>Cannot create the table %1 in %2</translation>
    </message>
    <message>
        <source>Impossibile aggiungere il campo %1 a %2 di %3</source>
        <translation>Cannot add the field %1 to %2 of %3</translation>
    </message>
    <message>
        <source>Impossibile eliminare l&apos;indice %1 su %2</source>
        <translation>Cannot drop the index %1 on %2</translation>
    </message>
    <message>
        <source>Impossibile creare l&apos;indice %1 su %2</source>
        <translation>Cannot create the index %1 on %2</translation>
    </message>
    <message>
        <source>Impossibile aprire l&apos;archivio %1</source>
        <translation>Cannot open the store %1</translation>
    </message>
    <message>
        <source>Impossibile leggere l&apos;identità dell&apos;archivio</source>
        <translation>Cannot read the identity of the store</translation>
    </message>
    <message>
        <source>Impossibile leggere il catalogo dell&apos;archivio</source>
        <translation>Cannot read the catalogue of the store</translation>
    </message>
    <message>
        <source>Impossibile creare il catalogo dell&apos;archivio</source>
        <translation>Cannot create the catalogue of the store</translation>
    </message>
    <message>
        <source>Impossibile leggere gli indici dell&apos;archivio</source>
        <translation>Cannot read the indexes of the store</translation>
    </message>
    <message>
        <source>Impossibile cercare il database %1</source>
        <translation>Cannot look for the database %1</translation>
    </message>
    <message>
        <source>Impossibile registrare la tabella %1 nel catalogo di %2</source>
        <translation>Cannot enter the table %1 in the catalogue of %2</translation>
    </message>
    <message>
        <source>Impossibile controllare il file dell&apos;archivio</source>
        <translation>Cannot check the store file</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>StoreValues</name>
    <message>
        <source>Il testo &quot;%1&quot; è più lungo dei %2 caratteri del campo %3 di %4</source>
        <translation>The text &quot;%1&quot; is longer than the %2 characters of the field %3 of %4</translation>
    </message>
    <message>
        <source>Il valore &quot;%1&quot; non è adatto al campo %2 di %3</source>
        <translation>The value &quot;%1&quot; does not fit the field %2 of %3</translation>
    </message>
</context>
<context>
    <name>TableCatalogue</name>
    <message>
        <source>La tabella %1 non esiste nel database %2</source>
        <translation>The table %1 does not exist in the database %2</translation>
    </message>
</context>
<context>
    <name>TableShape</name>
    <message>
        <source>Il campo %1 non esiste nella tabella %2 di %3</source>
        <translation>The field %1 does not exist in the table %2 of %3</translation>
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
    <name>TypedRoomTypes</name>
    <message>
        <source>Scrivere il codice del tipo di camera come lo usa il motore di prenotazione (da 1 a %1 caratteri).</source>
        <translation>Type the room type&apos;s code as the booking engine uses it (1 to %1 characters).</translation>
    </message>
    <message>
        <source>Il codice &quot;%1&quot; ha %2 caratteri: un tipo di camera del motore di prenotazione ne ha al massimo %3.</source>
        <translation>The code &quot;%1&quot; has %2 characters: a booking-engine room type has %3 at most.</translation>
    </message>
    <message>
        <source>Il codice &quot;%1&quot; contiene spazi o caratteri non ammessi: solo lettere, cifre e segni ASCII, senza spazi.</source>
        <translation>The code &quot;%1&quot; holds blanks or characters that are not allowed: ASCII letters, digits and signs only, no blanks.</translation>
    </message>
    <message>
        <source>Il codice %1 è già nella tabella: per cambiarne il tipo Tamsa sceglierlo nell&apos;elenco, poi premere &quot;Save&quot;.</source>
        <translation>The code %1 is in the table already: to change its Tamsa type choose it in the list, then press &quot;Save&quot;.</translation>
    </message>
    <message>
        <source>Il codice %1 è già nella tabella come %2 (maiuscole e minuscole non distinguono i codici): per cambiarne il tipo Tamsa sceglierlo nell&apos;elenco, poi premere &quot;Save&quot;.</source>
        <translation>The code %1 is in the table already as %2 (capital and small letters do not tell codes apart): to change its Tamsa type choose it in the list, then press &quot;Save&quot;.</translation>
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
    <name>UpgradeSchemaCommand</name>
    <message>
        <source>La cartella di lavoro non ha %1: si usa quello installato dal pacchetto, %2</source>
        <translation>The working folder has no %1: the one the package installed is used, %2</translation>
    </message>
    <message>
        <source>Il file dello schema %1 non esiste: nulla è stato creato (il pacchetto lo installa come %2; copiarlo nella cartella di lavoro, o indicarne uno con --schema)</source>
        <translation>The schema file %1 does not exist: nothing was created (the package installs it as %2; copy it into the working folder, or name one with --schema)</translation>
    </message>
    <message>
        <source>L&apos;archivio in %1 non si è potuto portare al livello di %2 (%3 mancanti): %4</source>
        <translation>The store in %1 could not be brought up to %2 (%3 missing): %4</translation>
    </message>
    <message>
        <source>%1 righe di %2 sono malformate e sono state saltate; il resto è applicato</source>
        <translation>%1 lines of %2 are malformed and were passed over; the rest is applied</translation>
    </message>
    <message>
        <source>Schema %1 applicato</source>
        <translation>Schema %1 applied</translation>
    </message>
</context>
<context>
    <name>VelmoraOnly</name>
    <message>
        <source>Il protocollo AlpineBits non offre l&apos;elenco dei tipi di camera del motore di prenotazione: i codici si scrivono a mano nella tabella dei tipi di camera (&quot;Types of rooms Tamsa&quot;).</source>
        <translation>The AlpineBits protocol offers no list of the booking engine&apos;s room types: the codes are typed by hand in the table of room types (&quot;Types of rooms Tamsa&quot;).</translation>
    </message>
    <message>
        <source>Il protocollo AlpineBits non offre la lettura né la modifica dell&apos;inventario: le camere libere si inviano al motore di prenotazione da Kestrin, ma AlpineBits/Push di Kestrin.ini è off e ora non si inviano.</source>
        <translation>The AlpineBits protocol offers neither reading nor changing the inventory: Kestrin sends the free rooms to the booking engine, but AlpineBits/Push in Kestrin.ini is off and they are not sent now.</translation>
    </message>
    <message>
        <source>Il protocollo AlpineBits non offre la lettura né la modifica dell&apos;inventario: le camere libere sono inviate al motore di prenotazione da Kestrin.</source>
        <translation>The AlpineBits protocol offers neither reading nor changing the inventory: Kestrin sends the free rooms to the booking engine itself.</translation>
    </message>
    <message>
        <source>AlpineBits</source>
        <translation>AlpineBits</translation>
    </message>
</context>
<context>
    <name>WebCommands</name>
    <message>
        <source>Tipi di camera elencati: %1, nuovi: %2</source>
        <translation>Room types listed: %1, new: %2</translation>
    </message>
    <message>
        <source>Stampa dell&apos;archivio passata a %1</source>
        <translation>Archive print handed to %1</translation>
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
    <message>
        <source>Richiesta di preventivo: non si registra</source>
        <translation>Quote request: not registered</translation>
    </message>
    <message>
        <source>Richiesta di preventivo</source>
        <translation>Quote request</translation>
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
    <message>
        <source>&amp;Aggiungi codice</source>
        <translation>&amp;Add code</translation>
    </message>
    <message>
        <source>codice del motore, fino a %1 caratteri</source>
        <translation>engine code, up to %1 characters</translation>
    </message>
    <message>
        <source>Aggiunge il codice scritto al livello 1, con il tipo Tamsa scelto</source>
        <translation>Adds the typed code at level 1, with the chosen Tamsa type</translation>
    </message>
    <message>
        <source>AlpineBits: il motore di prenotazione non invia i suoi tipi di camera. Per un nuovo tipo scrivere il codice che il motore usa e la descrizione, scegliere il tipo Tamsa che vende e premere &quot;Aggiungi codice&quot;; i livelli successivi si salvano con &quot;Save&quot;, come per ogni riga.</source>
        <translation>AlpineBits: the booking engine does not send its room types. For a new type write the code the engine uses and the description, choose the Tamsa type it sells and press &quot;Add code&quot;; the further levels are saved with &quot;Save&quot;, as for any row.</translation>
    </message>
    <message>
        <source>Camere libere offerte al motore per codice (livello 1):</source>
        <translation>Free rooms offered to the engine, per code (level 1):</translation>
    </message>
    <message>
        <source>Il codice &quot;%1&quot; non è nella tabella: per aggiungerlo premere &quot;Aggiungi codice&quot;.</source>
        <translation>The code &quot;%1&quot; is not in the table: to add it press &quot;Add code&quot;.</translation>
    </message>
    <message>
        <source>Nessuna riga del codice &quot;%1&quot; al livello %2: nulla è stato tolto.</source>
        <translation>No row of the code &quot;%1&quot; at level %2: nothing was removed.</translation>
    </message>
    <message>
        <source>Scegliere un codice nell&apos;elenco, o scriverne uno nuovo e premere &quot;Aggiungi codice&quot;.</source>
        <translation>Choose a code in the list, or write a new one and press &quot;Add code&quot;.</translation>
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
    <message>
        <source>Protocollo: AlpineBits %1 (Kestrin.ini)</source>
        <translation>Protocol: AlpineBits %1 (Kestrin.ini)</translation>
    </message>
    <message>
        <source>Protocollo: Velmora (Kestrin.ini)</source>
        <translation>Protocol: Velmora (Kestrin.ini)</translation>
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
