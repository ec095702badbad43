<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pl">
<context>
    <name>ostrel::qt::AnalysisWindow</name>
    <message>
        <source>Analiza regulatora</source>
        <translation>Regulator analysis</translation>
    </message>
    <message>
        <source>Wielkość</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Wartość</source>
        <translation>Value</translation>
    </message>
</context>
<context>
    <name>ostrel::qt::MainWindow</name>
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
        <source>&amp;O Ostrel...</source>
        <translation>&amp;About Ostrel...</translation>
    </message>
</context>
<context>
    <name>ostrel::qt::PlotWidget</name>
    <message>
        <source>Obraz PNG (*.png)</source>
        <translation>PNG image (*.png)</translation>
    </message>
    <message>
        <source>Obraz PNG dwa razy większy (*.png)</source>
        <translation>PNG image twice as large (*.png)</translation>
    </message>
    <message>
        <source>Rysunek SVG (*.svg)</source>
        <translation>SVG drawing (*.svg)</translation>
    </message>
    <message>
        <source>nie udało się narysować obrazu</source>
        <translation>the picture could not be drawn</translation>
    </message>
    <message>
        <source>Nie można zapisać obrazu &apos;%1&apos;:
%2</source>
        <translation>Cannot save the picture &apos;%1&apos;:
%2</translation>
    </message>
</context>
</TS>
