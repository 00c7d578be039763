<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="eo" sourcelanguage="en">
<context>
    <name>quilbo::info::AboutWindow</name>
    <message>
        <source>About</source>
        <translation>Pri</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Bone</translation>
    </message>
    <message>
        <source>Editor icon</source>
        <translation>Bildsimbolo de la redaktilo</translation>
    </message>
</context>
<context>
    <name>quilbo::mainwindow::MainWindow</name>
    <message>
        <source>Add New Player</source>
        <translation>Nova ludanto</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Dosiero</translation>
    </message>
    <message>
        <source>Bat skill</source>
        <translation>Batkapablo</translation>
    </message>
</context>
<context>
    <name>quilbo::CodeList</name>
    <message>
        <source>Australia</source>
        <translation>Aŭstralio</translation>
    </message>
</context>
<context>
    <name>quilbo::Fields</name>
    <message>
        <source>Bat skill</source>
        <translation>Batkapablo</translation>
    </message>
</context>
<context>
    <name>quilbo::GameEditor</name>
    <message>
        <source>%1 of %2</source>
        <translation>%1 de %2</translation>
    </message>
</context>
</TS>
