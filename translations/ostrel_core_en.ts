<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pl">
<context>
    <name>ostrel</name>
    <message>
        <source>bieguny zamrożone eig(A − B·K(t)) na horyzoncie [0, Tk]</source>
        <translation>frozen-time poles eig(A − B·K(t)) over the horizon [0, Tk]</translation>
    </message>
    <message>
        <source>bieguny regulatora ustalonego eig(Ar − Br·K∞)</source>
        <translation>poles of the steady-state regulator eig(Ar − Br·K∞)</translation>
    </message>
    <message>
        <source>bieguny obiektu eig(A)</source>
        <translation>plant poles eig(A)</translation>
    </message>
    <message>
        <source>bieguny modelu eig(Ar)</source>
        <translation>model poles eig(Ar)</translation>
    </message>
</context>
<context>
    <name>ostrel::AnalysisView</name>
    <message>
        <source>J* obejmuje [0, Tk], J(u) obejmuje [0, Tr]</source>
        <translation>J* covers [0, Tk], J(u) covers [0, Tr]</translation>
    </message>
    <message>
        <source>Możliwe przyczyny ujemnej różnicy: kroki Eulera symulacji, obiekt inny niż model, zakłócenia.</source>
        <translation>Possible causes of a negative difference: the run&apos;s Euler steps, a plant other than the model, disturbances.</translation>
    </message>
    <message>
        <source>Wielkość</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Wartość</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Zamknij</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>P∞ (regulator ustalony)</source>
        <translation>P∞ (steady-state regulator)</translation>
    </message>
    <message>
        <source>Regulator ustalony</source>
        <translation>Steady-state regulator</translation>
    </message>
    <message>
        <source>Bieguny obiektu eig(A)</source>
        <translation>Plant poles eig(A)</translation>
    </message>
    <message>
        <source>Bieguny modelu eig(Ar)</source>
        <translation>Model poles eig(Ar)</translation>
    </message>
    <message>
        <source>Bieguny regulatora ustalonego eig(Ar − Br·K∞)</source>
        <translation>Poles of the steady-state regulator eig(Ar − Br·K∞)</translation>
    </message>
    <message>
        <source>Bieguny zamrożone w t = 0: eig(A − B·K(0))</source>
        <translation>Frozen-time poles at t = 0: eig(A − B·K(0))</translation>
    </message>
    <message>
        <source>J* (koszt przewidywany)</source>
        <translation>J* (predicted cost)</translation>
    </message>
    <message>
        <source>J(u) (koszt zmierzony)</source>
        <translation>J(u) (measured cost)</translation>
    </message>
</context>
<context>
    <name>ostrel::COstrelDlg</name>
    <message>
        <source>Zakończyć program? Wykresy nie zostały zapisane.</source>
        <translation>Quit the program? The plots have not been saved.</translation>
    </message>
    <message>
        <source>Stabilizacja stanu</source>
        <translation>State stabilisation</translation>
    </message>
    <message>
        <source>Stabilizacja wyjścia</source>
        <translation>Output stabilisation</translation>
    </message>
    <message>
        <source>Nadążanie</source>
        <translation>Tracking</translation>
    </message>
    <message>
        <source>R powinno być dodatnie</source>
        <translation>R should be positive</translation>
    </message>
    <message>
        <source>Macierz Q powinna być dodatnio półokreślona !</source>
        <translation>The matrix Q should be positive semidefinite!</translation>
    </message>
    <message>
        <source>Macierz F powinna być dodatnio półokreślona !</source>
        <translation>The matrix F should be positive semidefinite!</translation>
    </message>
    <message>
        <source>Q nie może być ujemne</source>
        <translation>Q cannot be negative</translation>
    </message>
    <message>
        <source>F nie może być ujemne</source>
        <translation>F cannot be negative</translation>
    </message>
    <message>
        <source>Tk jest za małe</source>
        <translation>Tk is too small</translation>
    </message>
    <message>
        <source>Tr jest za duże: iloczyn 200000·Tr (Tr=%1) wychodzi poza zakres liczb</source>
        <translation>Tr is too large: the product 200000·Tr (Tr=%1) is beyond the range of numbers</translation>
    </message>
    <message>
        <source>Tr jest za duże w stosunku do Tk: za dużo próbek</source>
        <translation>Tr is too large for Tk: too many samples</translation>
    </message>
    <message>
        <source>Wybierz funkcję Z</source>
        <translation>Choose the function Z</translation>
    </message>
    <message>
        <source>Brak pamięci na próbki: Tr jest za duże w stosunku do Tk</source>
        <translation>Not enough memory for the samples: Tr is too large for Tk</translation>
    </message>
    <message>
        <source>Obliczanie regulatora…</source>
        <translation>Computing the regulator…</translation>
    </message>
</context>
<context>
    <name>ostrel::Wykres</name>
    <message>
        <source>Błąd przy zapisie pliku: &apos;%1&apos;
(%2)</source>
        <translation>Error while saving the file: &apos;%1&apos;
(%2)</translation>
    </message>
    <message>
        <source>Liniowy</source>
        <translation>Lines</translation>
    </message>
    <message>
        <source>Punktowy</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>Osie</source>
        <translation>Axes</translation>
    </message>
    <message>
        <source>Siatka</source>
        <translation>Grid</translation>
    </message>
    <message>
        <source>Opisy</source>
        <translation>Labels</translation>
    </message>
    <message>
        <source>Legenda</source>
        <translation>Legend</translation>
    </message>
    <message>
        <source>Wyczyść</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Zapisz</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Zapisz CSV</source>
        <translation>Save CSV</translation>
    </message>
    <message>
        <source>Powiększ</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>Dopasuj</source>
        <translation>Fit</translation>
    </message>
    <message>
        <source>Pomniejsz</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>Kopiuj obraz</source>
        <translation>Copy picture</translation>
    </message>
    <message>
        <source>Zapisz obraz…</source>
        <translation>Save picture…</translation>
    </message>
    <message>
        <source>Arkusz CSV (rozdzielany średnikami)|*.csv|Tekst|*.txt|Wszystkie pliki|*.*||</source>
        <translation>CSV sheet (semicolon-separated)|*.csv|Text|*.txt|All files|*.*||</translation>
    </message>
    <message>
        <source>Arkusz CSV (rozdzielany przecinkami)|*.csv|Tekst|*.txt|Wszystkie pliki|*.*||</source>
        <translation>CSV sheet (comma-separated)|*.csv|Text|*.txt|All files|*.*||</translation>
    </message>
    <message>
        <source>Za dużo wykresów (Max=16)!
Wyczyścić ?</source>
        <translation>Too many curves (Max=16)!
Clear?</translation>
    </message>
    <message>
        <source>Wykres</source>
        <translation>Plot</translation>
    </message>
</context>
<context>
    <name>ostrel::form</name>
    <message>
        <source>O Ostrel</source>
        <translation>About Ostrel</translation>
    </message>
    <message>
        <source>O Ostrel...</source>
        <translation>About Ostrel...</translation>
    </message>
</context>
<context>
    <name>ostrel::platform</name>
    <message>
        <source>Pauza</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Skok U</source>
        <translation>Step U</translation>
    </message>
    <message>
        <source>Skok X</source>
        <translation>Step X</translation>
    </message>
    <message>
        <source>Los. X</source>
        <translation>Rand. X</translation>
    </message>
    <message>
        <source>Nacisnij Start</source>
        <translation>Press Start</translation>
    </message>
    <message>
        <source>Równania obiektu</source>
        <translation>Plant equations</translation>
    </message>
    <message>
        <source>Warunki początkowe</source>
        <translation>Initial conditions</translation>
    </message>
    <message>
        <source>Wskaźnik jakości</source>
        <translation>Performance index</translation>
    </message>
    <message>
        <source>Zadana funkcja</source>
        <translation>Reference function</translation>
    </message>
    <message>
        <source>Sterowanie</source>
        <translation>Control</translation>
    </message>
    <message>
        <source>Zakłócenia</source>
        <translation>Disturbances</translation>
    </message>
    <message>
        <source>Tryb</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Los. U</source>
        <translation>Rand. U</translation>
    </message>
    <message>
        <source>Czas końcowy</source>
        <translation>Final time</translation>
    </message>
    <message>
        <source>Czas regulacji</source>
        <translation>Run time</translation>
    </message>
    <message>
        <source>Amplituda zakłóceń</source>
        <translation>Disturbance amplitude</translation>
    </message>
    <message>
        <source>Tryb regulatora</source>
        <translation>Regulator mode</translation>
    </message>
    <message>
        <source>Włancza losowe zakłócenia stanu</source>
        <translation>Switches random state disturbances on</translation>
    </message>
    <message>
        <source>Włancza losowe zakłócenia sterowania</source>
        <translation>Switches random control disturbances on</translation>
    </message>
    <message>
        <source>Zakłócenia Stanu impulsem Diraca</source>
        <translation>State disturbance by a Dirac impulse</translation>
    </message>
    <message>
        <source>Zakłócenia Sterowania impulsem Diraca</source>
        <translation>Control disturbance by a Dirac impulse</translation>
    </message>
    <message>
        <source>Włancza zakłócenia Stanu skokiem</source>
        <translation>Switches a step disturbance of the state on</translation>
    </message>
    <message>
        <source>Włancza zakłócenia Sterowania skokiem</source>
        <translation>Switches a step disturbance of the control on</translation>
    </message>
    <message>
        <source>Czyści wszystkie wykresy</source>
        <translation>Clears all plots</translation>
    </message>
    <message>
        <source>Rozpoczyna symulację</source>
        <translation>Starts the simulation</translation>
    </message>
    <message>
        <source>Wstrzymuje / wznawia symulację</source>
        <translation>Pauses / resumes the simulation</translation>
    </message>
    <message>
        <source>Zatrzymuje symulację</source>
        <translation>Stops the simulation</translation>
    </message>
    <message>
        <source>nie można go odczytać (%1)</source>
        <translation>it cannot be read (%1)</translation>
    </message>
    <message>
        <source>to nie jest zwykły plik</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>plik jest większy niż 1 MB</source>
        <translation>the file is larger than 1 MB</translation>
    </message>
    <message>
        <source>błędny zapis JSON (wiersz %1, kolumna %2)</source>
        <translation>malformed JSON (line %1, column %2)</translation>
    </message>
    <message>
        <source>liczba poza zakresem liczb zmiennoprzecinkowych</source>
        <translation>a number beyond the range of floating-point numbers</translation>
    </message>
    <message>
        <source>to nie jest plik parametrów programu Ostrel</source>
        <translation>this is not an Ostrel parameter file</translation>
    </message>
    <message>
        <source>brak numeru wersji formatu</source>
        <translation>the format version number is missing</translation>
    </message>
    <message>
        <source>plik zapisała nowsza wersja programu (format w wersji %1, ta wersja czyta %2)</source>
        <translation>the file was saved by a newer version of the program (format version %1, this version reads %2)</translation>
    </message>
    <message>
        <source>nieznana wersja formatu: %1</source>
        <translation>unknown format version: %1</translation>
    </message>
    <message>
        <source>nieznany tryb &apos;%1&apos; (znane: state, output, tracking)</source>
        <translation>unknown mode &apos;%1&apos; (known: state, output, tracking)</translation>
    </message>
    <message>
        <source>nieznany kształt funkcji &apos;%1&apos; (znane: linear, sine, exp)</source>
        <translation>unknown function shape &apos;%1&apos; (known: linear, sine, exp)</translation>
    </message>
    <message>
        <source>Nie można otworzyć pliku parametrów &apos;%1&apos;:
%2</source>
        <translation>Cannot open the parameter file &apos;%1&apos;:
%2</translation>
    </message>
    <message>
        <source>Nie można zapisać pliku parametrów &apos;%1&apos;:
%2</source>
        <translation>Cannot save the parameter file &apos;%1&apos;:
%2</translation>
    </message>
</context>
<context>
    <name>ostrel::io</name>
    <message>
        <source>nie ma takiego pliku ani folderu</source>
        <translation>no such file or folder</translation>
    </message>
    <message>
        <source>brak uprawnień</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>brak miejsca na urządzeniu</source>
        <translation>no space left on the device</translation>
    </message>
    <message>
        <source>system plików jest tylko do odczytu</source>
        <translation>the file system is read-only</translation>
    </message>
    <message>
        <source>to jest folder</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>nazwa jest za długa</source>
        <translation>the name is too long</translation>
    </message>
    <message>
        <source>plik przekracza dozwolony rozmiar</source>
        <translation>the file exceeds the size allowed</translation>
    </message>
    <message>
        <source>Nie można zapisać %1: %2</source>
        <translation>Cannot write %1: %2</translation>
    </message>
    <message>
        <source>Nie można zapisać %1: %2 (folder pliku nie przyjmuje nowych plików, więc plik był zapisywany w miejscu i może być teraz zapisany tylko częściowo)</source>
        <translation>Cannot write %1: %2 (its folder takes no new file, so it was being written in place and may now be partly written)</translation>
    </message>
    <message>
        <source>plik jest pusty</source>
        <translation>the file is empty</translation>
    </message>
    <message>
        <source>W pliku parametrów &apos;%1&apos; pominięto nieznany klucz:
%2</source>
        <translation>An unknown key of the parameter file &apos;%1&apos; was left out:
%2</translation>
    </message>
    <message>
        <source>W pliku parametrów &apos;%1&apos; pominięto nieznane klucze:
%2</source>
        <translation>Unknown keys of the parameter file &apos;%1&apos; were left out:
%2</translation>
    </message>
    <message>
        <source>, … (razem %1)</source>
        <translation>, … (%1 in all)</translation>
    </message>
</context>
<context>
    <name>std</name>
    <message>
        <source>Po naciśnięciu Start okno pokaże przebiegi P(t) i K(t) z rozwiązania równania Riccatiego, regulator ustalony (P∞, K∞ i bieguny jego pętli), bieguny obiektu i modelu, bieguny zamrożone pętli w czasie oraz przewidywany koszt J*.</source>
        <translation>After Start this window shows P(t) and K(t) from the solution of the Riccati equation, the steady-state regulator (P∞, K∞ and the poles of its loop), the poles of the plant and of the model, the frozen-time poles of the loop over time and the predicted cost J*.</translation>
    </message>
    <message>
        <source>Bieguny zamrożone opisują pętlę tylko w danej chwili t (przy K zatrzymanym w tej chwili); nie dowodzą stabilności układu.</source>
        <translation>Frozen-time poles describe the loop only at a given instant t (with K held at that instant); they do not prove that the system is stable.</translation>
    </message>
    <message>
        <source>Symulacja trwa. Zatrzymaj ją (Stop), zanim otworzysz plik parametrów.</source>
        <translation>A simulation is running. Stop it (Stop) before you open a parameter file.</translation>
    </message>
    <message>
        <source>Wartość pola %1 jest poza zakresem</source>
        <translation>The value of the field %1 is out of range</translation>
    </message>
    <message>
        <source>wartość &apos;%1&apos; nie jest tekstem</source>
        <translation>the value &apos;%1&apos; is not a text</translation>
    </message>
    <message>
        <source>wartość &apos;%1&apos; nie jest obiektem</source>
        <translation>the value &apos;%1&apos; is not an object</translation>
    </message>
    <message>
        <source>Brak rozwiązania ustalonego: para (Ar, Br) nie jest stabilizowalna (sterowanie nie wpływa na niezanikający ruch własny modelu)</source>
        <translation>No steady-state solution: the pair (Ar, Br) is not stabilisable (the control does not act on a non-decaying natural motion of the model)</translation>
    </message>
    <message>
        <source>Brak rozwiązania ustalonego: para (Ar, W) nie jest wykrywalna (wskaźnik jakości nie widzi ruchu własnego modelu na osi urojonej)</source>
        <translation>No steady-state solution: the pair (Ar, W) is not detectable (the performance index does not see a natural motion of the model on the imaginary axis)</translation>
    </message>
    <message>
        <source>Brak rozwiązania ustalonego: macierz Q nie jest symetryczna</source>
        <translation>No steady-state solution: the matrix Q is not symmetric</translation>
    </message>
    <message>
        <source>Brak rozwiązania ustalonego: model lub wagi nie są liczbami skończonymi</source>
        <translation>No steady-state solution: the model or the weights are not finite numbers</translation>
    </message>
    <message>
        <source>Nie udało się wyznaczyć rozwiązania ustalonego z wystarczającą dokładnością (zadanie jest źle uwarunkowane)</source>
        <translation>The steady-state solution could not be found accurately enough (the problem is ill-conditioned)</translation>
    </message>
</context>
<context>
    <name>ostrel::ui</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Tak</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nie</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>ostrel::WindowCommands</name>
    <message>
        <source>&amp;Rozmiar wykresów</source>
        <translation>Plot &amp;size</translation>
    </message>
    <message>
        <source>Obraz PNG dwa razy większy (*.png)</source>
        <translation>PNG image twice as large (*.png)</translation>
    </message>
    <message>
        <source>&amp;Drukuj…</source>
        <translation>&amp;Print…</translation>
    </message>
    <message>
        <source>Zapisz jako</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>Nazwa pliku:</source>
        <translation>File name:</translation>
    </message>
    <message>
        <source>Typ pliku:</source>
        <translation>File type:</translation>
    </message>
    <message>
        <source>Anuluj</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Nie można zapisać obrazu &apos;%1&apos;:
%2</source>
        <translation>Cannot save the picture &apos;%1&apos;:
%2</translation>
    </message>
    <message>
        <source>Nie można skopiować obrazu do schowka:
%1</source>
        <translation>Cannot copy the picture to the clipboard:
%1</translation>
    </message>
    <message>
        <source>brak pozwolenia na zapis do schowka</source>
        <translation>writing to the clipboard is not permitted</translation>
    </message>
    <message>
        <source>Parametry Ostrel (*.ostrel)</source>
        <translation>Ostrel parameters (*.ostrel)</translation>
    </message>
    <message>
        <source>Wszystkie pliki (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>Obraz PNG (*.png)</source>
        <translation>PNG image (*.png)</translation>
    </message>
    <message>
        <source>Rysunek SVG (*.svg)</source>
        <translation>SVG drawing (*.svg)</translation>
    </message>
    <message>
        <source>Dokument PDF (*.pdf)</source>
        <translation>PDF document (*.pdf)</translation>
    </message>
    <message>
        <source>&amp;Plik</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Otwórz parametry…</source>
        <translation>&amp;Open parameters…</translation>
    </message>
    <message>
        <source>&amp;Zapisz parametry…</source>
        <translation>&amp;Save parameters…</translation>
    </message>
    <message>
        <source>Os&amp;tatnie</source>
        <translation>&amp;Recent</translation>
    </message>
    <message>
        <source>&amp;Przykłady</source>
        <translation>E&amp;xamples</translation>
    </message>
    <message>
        <source>&amp;Eksportuj wykresy…</source>
        <translation>&amp;Export plots…</translation>
    </message>
    <message>
        <source>Za&amp;kończ</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>Odczytano jako %1</source>
        <translation>Read as %1</translation>
    </message>
    <message>
        <source>%1; ułamki pisz z kropką: %2</source>
        <translation>%1; write fractions with a point: %2</translation>
    </message>
    <message>
        <source>&amp;Przewodnik</source>
        <translation>&amp;Guide</translation>
    </message>
    <message>
        <source>Kopiuj &amp;link do ustawień</source>
        <translation>Copy &amp;link to the setup</translation>
    </message>
    <message>
        <source>Otwórz &amp;link…</source>
        <translation>Open &amp;link…</translation>
    </message>
    <message>
        <source>Link do ustawień skopiowano do schowka:
%1</source>
        <translation>The link to the setup was copied to the clipboard:
%1</translation>
    </message>
    <message>
        <source>Nie można skopiować linku do schowka. Oto on:
%1</source>
        <translation>The link could not be copied to the clipboard. Here it is:
%1</translation>
    </message>
    <message>
        <source>Otwórz link</source>
        <translation>Open link</translation>
    </message>
    <message>
        <source>Link do ustawień:</source>
        <translation>Link to the setup:</translation>
    </message>
    <message>
        <source>link nie niesie ustawień (brak #p=)</source>
        <translation>the link carries no setup (no #p=)</translation>
    </message>
    <message>
        <source>link jest za długi</source>
        <translation>the link is too long</translation>
    </message>
    <message>
        <source>link jest uszkodzony: jego zapis nie daje się odczytać</source>
        <translation>the link is damaged: its text cannot be read</translation>
    </message>
    <message>
        <source>Przebieg zakończony: J(u)=%1</source>
        <translation>The run has ended: J(u)=%1</translation>
    </message>
    <message>
        <source>&amp;Symulacja</source>
        <translation>&amp;Simulation</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Start</translation>
    </message>
    <message>
        <source>&amp;Pauza</source>
        <translation>&amp;Pause</translation>
    </message>
    <message>
        <source>S&amp;top</source>
        <translation>S&amp;top</translation>
    </message>
    <message>
        <source>&amp;Wyczyść wykresy</source>
        <translation>&amp;Clear plots</translation>
    </message>
    <message>
        <source>&amp;Widok</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;Analiza regulatora</source>
        <translation>Regulator &amp;analysis</translation>
    </message>
    <message>
        <source>&amp;Szybkość</source>
        <translation>&amp;Speed</translation>
    </message>
    <message>
        <source>&amp;Natychmiast</source>
        <translation>&amp;Instant</translation>
    </message>
    <message>
        <source>&amp;Język</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>Pomo&amp;c</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;O Ostrel…</source>
        <translation>&amp;About Ostrel…</translation>
    </message>
    <message>
        <source>(brak)</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>(brak przykładów)</source>
        <translation>(no examples)</translation>
    </message>
    <message>
        <source>nie udało się narysować obrazu</source>
        <translation>the picture could not be drawn</translation>
    </message>
    <message>
        <source>Nie można zapisać wykresów &apos;%1&apos;:
%2</source>
        <translation>Cannot save the plots &apos;%1&apos;:
%2</translation>
    </message>
    <message>
        <source>Język zmieni się po ponownym uruchomieniu programu.</source>
        <translation>The language will change when the program is started again.</translation>
    </message>
    <message>
        <source>Nie można zapamiętać pliku &apos;%1&apos; wśród ostatnich: pamięć przeglądarki jest pełna.</source>
        <translation>Cannot keep the file &apos;%1&apos; among the recent ones: the browser&apos;s storage is full.</translation>
    </message>
    <message>
        <source>&amp;O Ostrel...</source>
        <translation>&amp;About Ostrel...</translation>
    </message>
</context>
<context>
    <name>ostrel::RunList</name>
    <message>
        <source>Przebieg</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>Zmiany</source>
        <translation>Changes</translation>
    </message>
    <message>
        <source>t przy max |u|</source>
        <translation>t at max |u|</translation>
    </message>
    <message>
        <source>Czas ustalania (2%)</source>
        <translation>Settling time (2%)</translation>
    </message>
    <message>
        <source>Przeregulowanie [%]</source>
        <translation>Overshoot [%]</translation>
    </message>
    <message>
        <source>Koniec</source>
        <translation>End</translation>
    </message>
    <message>
        <source>trwa</source>
        <translation>running</translation>
    </message>
    <message>
        <source>do końca</source>
        <translation>to the end</translation>
    </message>
    <message>
        <source>zatrzymany</source>
        <translation>stopped</translation>
    </message>
    <message>
        <source>zatrzymany przy t=%1</source>
        <translation>stopped at t=%1</translation>
    </message>
    <message>
        <source>bez zmian</source>
        <translation>no change</translation>
    </message>
    <message>
        <source>wył.</source>
        <translation>off</translation>
    </message>
    <message>
        <source>wł.</source>
        <translation>on</translation>
    </message>
    <message>
        <source>Przebiegi</source>
        <translation>Runs</translation>
    </message>
    <message>
        <source>Przywróć ustawienia</source>
        <translation>Restore settings</translation>
    </message>
    <message>
        <source>Usuń</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Eksportuj przebiegi…</source>
        <translation>Export runs…</translation>
    </message>
    <message>
        <source>przebieg %1</source>
        <translation>run %1</translation>
    </message>
    <message>
        <source>Plik CSV (*.csv)</source>
        <translation>CSV file (*.csv)</translation>
    </message>
    <message>
        <source>przebiegi</source>
        <translation>runs</translation>
    </message>
    <message>
        <source>Nie można zapisać przebiegów &apos;%1&apos;:
%2</source>
        <translation>Cannot save the runs &apos;%1&apos;:
%2</translation>
    </message>
    <message>
        <source>&amp;Przebiegi</source>
        <translation>&amp;Runs</translation>
    </message>
</context>
</TS>
