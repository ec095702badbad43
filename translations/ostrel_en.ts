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
