<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>quilbo::CodeList</name>
    <message>
        <source>Australia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>England</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>India</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Zealand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pakistan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>South Africa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sri Lanka</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>West Indies</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zimbabwe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bangladesh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kenya</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Holland</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Namibia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Canada</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scotland</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ireland</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Argentina</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bermuda</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Denmark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fiji</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;C Africa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>France</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Germany</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gibraltar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hong Kong</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Isrel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Italy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Malaysia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nepal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Papau New Guinea</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Singapore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uganda</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>West Africa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Afghanistan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bahrain</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brunei</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>China</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>West Indies and Mics.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opener</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top Order</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Middle Order</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Rounder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Late order</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tail Ender</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right Handed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left Handed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>M</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SLA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SLC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cover</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Boundary</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quilbo::Fields</name>
    <message>
        <source>Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forename</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Surname</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date of birth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nationality</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Club</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Batting position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Batting hand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bat skill</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bat aggression</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bowling type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bowling hand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bowl skill</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bowl economy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Field skill</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fielding position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Potential</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reserved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Team name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abbreviation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Home country</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Squad</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reputation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wealth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Support</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outside the game&apos;s range for %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quilbo::GameEditor</name>
    <message>
        <source>%1 of %2</source>
        <extracomment>An undo step: a field of a player or team, &quot;Bat skill of Marlow Pencroft&quot;.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete %1 from %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add %1 to %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace %1 with %2 in %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New player %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quilbo::ProgramFiles</name>
    <message>
        <source>The help cannot be shown: there is no help.txt, neither at %1 nor at %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The help cannot be shown: %1 could not be read (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sample game is not installed: %1 does not hold %2 and %3. Nothing was changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sample game could not be copied: the folder %1 could not be created. Nothing was changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sample game could not be copied to %1: %2 (%3). Nothing was changed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quilbo::app::EditorWindows</name>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Game</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Batch Edit Rows Shown…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Game in Use</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The game in %1 is open in another editor too: %2.

You can go on. Before either editor saves over a change that the other one has saved, it asks.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quilbo::batch::BatchChangeModel</name>
    <message>
        <source>Record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Field</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Old</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quilbo::batch::BatchEditWindow</name>
    <message>
        <source>1 change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 records</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 errors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Open Script…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Recent Scripts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save Script…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The random numbers of random A..B follow the seed: the same seed and script on the same game give the same result</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;New Seed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source># every England batsman of 40 or more gets 3 more
players where nationality = England and batSkill &gt;= 40
    batSkill += 3 within range
teams where wealth &lt; 20
    wealth = 20</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Errors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write a script, or open one; Preview shows what it changes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S&amp;eed:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scrip&amp;t:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blocks:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changes:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source># the player shown in the table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source># the %1 players shown in the table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Batch Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The seed must be a whole number from 0 to %1. Nothing was changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The script was not applied: it has %1, marked in it and listed under it. Nothing was changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The script changes nothing; nothing was applied.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Batch edit: 1 change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Batch edit: %1 changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Applied %1 in %2 as one step; Edit &gt; Undo takes it back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line %1, column %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>matched no player</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>matched no team</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>matched 1 player</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>matched 1 team</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>matched %1 players</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>matched %1 teams</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line %1: %2 — %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The script has %1, marked in it and listed under it. Nothing was changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The script changes nothing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 in %2. Apply makes them one step that Edit &gt; Undo takes back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The script, the seed or the game has changed since the preview; Apply previews again first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Script</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Batch scripts (*.%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 could not be opened: %2. The script in the window is as it was.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is larger than %1 MB, far more than a script</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line %1, column %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opened %1; Preview shows what it changes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Script</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 could not be saved: %2. The script is still in the window, not saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saved %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No recent scripts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The script in the window has changes that are not saved. Save them first?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1[*] — Batch Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blocks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changes</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quilbo::check::CheckGameWindow</name>
    <message>
        <source>player %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>team %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, line %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check Game</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Findings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No findings: the game is clean.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 finding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 findings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fix</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0 (no club)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Fix</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mends the selected findings as the column Fix says, as one step that Edit &gt; Undo takes back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fix &amp;All Like This</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mends every finding of the same kind as the current one, as one step that Edit &gt; Undo takes back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fix 1 finding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fix %1 findings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quilbo::finder::FindPlayerWindow</name>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Team</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type part of a name to find the player.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find Player</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forename or surname, or part of one</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Player name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Players found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No player matches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 player</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 players</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no squad</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>team %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quilbo::finder::PlayerFinderWindow</name>
    <message>
        <source>(no surname)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Player Names (A-Z)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bat Skill</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bat Aggression</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bowl Skill</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bowl Economy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Field Skill</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Potential</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Sort by :-</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Player Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date of birth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Home Country</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Player number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Present Club</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bat position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bats</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bat skill</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bat aggr.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bowl Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bowls</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Field ability</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fields at</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add This Player</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace with this player</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finished</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nationality filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Batting position filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bowling type filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fielding position filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Club filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Players found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Surname</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date of birth, month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date of birth, year</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Player..</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Nationalities</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Batting Types</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Bowling Types</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Fielding Types</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Clubs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace player..</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Player already in team</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Player</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has been added to the %2 squad.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has been added to the %2 squad and removed from %3 squad.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has replaced %2 in the %3 squad.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 from %2 has replaced %3 in the %4 squad.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace Player</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quilbo::info::AboutWindow</name>
    <message>
        <source>QUILBO Team Editor  </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version  1.0.0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Credits :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thanks to the author of QUILBO for the game,
and to the keeper of the QUILBO web site.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thanks also to everyone who tested the editor.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Editor icon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quilbo::info::HelpContentsWindow</name>
    <message>
        <source>QUILBO editor Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Search:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A word or part of one</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Previous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>999 of 999</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quilbo::info::HelpWindow</name>
    <message>
        <source>The ranges for the different player statistics are as follows:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bat Skill</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bat Aggression</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bowl Skill</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bowl Econ.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Field Skill</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Potential</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quilbo::mainwindow::DiskWatch</name>
    <message>
        <source> and </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was removed outside the editor —</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 were removed outside the editor —</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was changed outside the editor —</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 were changed outside the editor —</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Reload…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Overwrite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Ignore</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quilbo::mainwindow::MainWindow</name>
    <message>
        <source>No recent games</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QUILBO editor (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QUILBO Editor (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QUILBO editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updated Player and Team data successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saving now replaces what the editor could not read when it opened the game:

%1

Save all the same?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please read help.txt file for help on QUILBO editor.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saving..</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to update the files teams.dat and players.dat?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unsaved changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save changes to the current game before opening another?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Team number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Team Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abbr.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Home Country</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reputation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wealth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Support</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add New Player</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Existing Player (s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace Player</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete player</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Player Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date of birth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bat position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bats</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bat skill</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bat aggr.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bowl Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bowls</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bowl Skill</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bowl Economy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Field ability</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fields at</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Potential</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Country group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Team</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Squad</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Surname</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date of birth, month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date of birth, year</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First banner, opens a web page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Second banner, opens a web page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore &amp;Backup…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recent &amp;Games</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Update Player &amp;&amp; Team data file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Find Player…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Check Game…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help On Editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Player</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete %1 %2 from %3 Squad ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Main menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O&amp;pen Game…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help &amp;Contents…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Batch Edit…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All &amp;Players…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All &amp;Teams…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was removed from the disk after the editor read it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was changed on disk at %2, after the editor read it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1

Another program (quilbo-data, or a second editor) may have written it. Overwrite writes the game in the editor over it; Reload opens the files as they are now; Cancel leaves both as they are.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Overwrite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Reload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The backup of the files this save replaces cannot be made: %1.

Save without a backup?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No new file can be made in the folder %1, so players.dat and teams.dat cannot be replaced safely there.

The editor can write over the two files directly, after a backup of them in %2. If the computer or the editor stops during that save, the files can be damaged.

Write over the files?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Write Over</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reloading opens players.dat and teams.dat as they are on disk now; the changes made in the editor since the last save are lost.

Reload all the same?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> The game in use was kept.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Compare With Game…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Merge Mod…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Apply Patch…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save Changes as Patch…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quilbo::mods::ApplyPatchWindow</name>
    <message>
        <source>Apply Patch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The changes of %1 to the game in the editor. Apply takes those that fit and the conflicts you settle for the patch; Undo takes them all back. Nothing is written until you save.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Give the created players and teams &amp;new numbers after the game&apos;s last ones</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be applied: %2. Nothing was changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply patch %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quilbo::mods::CompareWindow</name>
    <message>
        <source>Compare</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All differences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changed records</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Records only here</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Records only there</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Show:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Here</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Differences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Take &amp;Theirs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gives the selected rows the other game&apos;s values</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compare With Game</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Here: the game in the editor (%1), unsaved changes among them. There: the game in %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No differences: the two games hold the same records.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 difference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 differences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of %2 shown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Take theirs from %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quilbo::mods::DifferenceModel</name>
    <message>
        <source>whole record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>squad members</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>squad slots</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>holds it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>none</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Field</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quilbo::mods::MergeModWindow</name>
    <message>
        <source>Merge Mod</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brings the changes that their game made to the base into the game in the editor (mine). Where both changed a field otherwise, choose whose value to keep. Merge takes it all as one step, which Undo takes back; nothing is written until you save.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Browse…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Give their created players and teams &amp;new numbers after mine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>T&amp;heir game:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>B&amp;ase:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Merge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Merge Mod: Their Game</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backup of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The game as it was opened</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another folder…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Merge Mod: Base</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Merge mod from %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quilbo::mods::ModGames</name>
    <message>
        <source>The game in %1 could not be read. %2 Nothing was changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Patches (*.quilbo-patch *.json)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quilbo::mods::PatchPreview</name>
    <message>
        <source>All changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conflicts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changes taken from theirs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changes that apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Already in mine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Already applied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Show:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Take &amp;Theirs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Take the &amp;Patch&apos;s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Keep Mine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Keep the Game&apos;s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settles the selected conflicts; Space on a conflict does the same for it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Theirs has no change from the base.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The patch changes nothing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of theirs: %2 taken, %3 already in mine, %4.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 conflict</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 conflicts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 apply, %3 already applied, %4.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of the conflicts take theirs; the others keep mine.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of the conflicts take the patch&apos;s value; the others keep the game&apos;s.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 created record gets a new number after the game&apos;s last ones.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 created records get new numbers after the game&apos;s last ones.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mine holds every change of theirs already.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The game holds every change of the patch already.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quilbo::mods::PatchPreviewModel</name>
    <message>
        <source>Taken from theirs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Applies</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Already in mine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Already applied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conflict: keeps mine (theirs cannot be taken)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conflict: the game&apos;s stays (the patch&apos;s cannot be taken)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conflict: keeps mine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conflict: keeps the game&apos;s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conflict: takes theirs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conflict: takes the patch&apos;s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Field</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Base</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In the game</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Theirs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The patch&apos;s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quilbo::mods::SavePatchWindow</name>
    <message>
        <source>Save Changes as Patch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The changes of the game in the editor, unsaved ones among them, saved as a patch that File &gt; Apply Patch and quilbo-data apply take; applied to the game they start from, it gives this game.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The game as it was opened</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backup of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changes &amp;from:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Before</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No changes: the game is as it was then.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is a file of the game; a patch is not written over it. No file was changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 could not be written: %2. No file was changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saved %1 to %2.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quilbo::newplayer::NewPlayerWindow</name>
    <message>
        <source>Player Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date of birth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Home Country</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bat position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bats</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bat skill</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bat aggr.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bowl Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bowls</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bowl Skill</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bowl Economy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Field ability</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fields at</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Potential</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Surname</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date of birth, month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date of birth, year</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Player</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data not in correct range.Please see help for correct range of data values.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The player table is full: the game holds at most %1 players.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quilbo::settings::FirstStartGuide</name>
    <message>
        <source>Welcome to the QUILBO editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Which game shall the editor open?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The editor changes teams.dat and players.dat, the two data files of a QUILBO game. Choose the folder of your game, the one that holds both files: open it in the Options window, or find it with Browse…, and press OK there.

No game at hand? Use Sample Game opens a copy of the sample game that comes with the editor, to try it on. Later, File &gt; Open Game… opens another game.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use &amp;Sample Game</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sample game is not installed with this editor.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Browse…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quilbo::settings::GameOpening</name>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> The game in use was kept.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quilbo::settings::OptionsWindow</name>
    <message>
        <source>Set your Default QUILBO directory :-</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please note that the files Players.dat and teams.dat must be present in the directory.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QUILBO ed will exit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error reading Drive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose Game Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files teams.dat and players.dat found in this directory.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files teams.dat and players.dat NOT found in current directory.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quilbo::settings::RestoreBackupWindow</name>
    <message>
        <source>Restore Backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There are no backups of the game in %1 yet. A backup is kept each time a save replaces the game&apos;s files for the first time after the game was opened.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backups of the game in %1, newest first. The chosen one is loaded into the editor in place of the game there; nothing is written to disk until you save.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backups</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Players</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Teams</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The backup of %1 could not be read. %2 The game in use was kept.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quilbo::tables::AllPlayersWindow</name>
    <message>
        <source>All Players</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quilbo::tables::AllTeamsWindow</name>
    <message>
        <source>All Teams</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quilbo::tables::CellBlocks</name>
    <message>
        <source>The text holds %1 rows, and the table shows only %2 from %3 on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The text holds %1 columns, and the table shows only %2 from %3 on</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quilbo::tables::CellFilter</name>
    <message>
        <source>Type the text to leave out after the !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A number filter is a number, or one of &gt;40, &gt;=40, &lt;20, &lt;=20, =5, !=0 or a range such as 10-30</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; after %2 is not a number. %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a number filter. %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quilbo::tables::FilterHeader</name>
    <message>
        <source>Filter %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quilbo::tables::RecordTableModel</name>
    <message>
        <source>Code %1 has no entry in the list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Club %1 is no team of the game</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot change: a record&apos;s number is its place in the game&apos;s files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot change here: a squad changes through the squad commands of the main window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot take %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot take %2: the game&apos;s numbers go from -32768 to 32767</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot take %2: it is not a number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot take %2: no team of the game has that name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot take %2: the list of %3 has no such entry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(no club)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>player %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>team %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 player</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 players</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 team</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 teams</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot take %2: its squad holds the maximum of %3 players already</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot take team %2: the game holds no such team</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quilbo::tables::RecordTableWindow</name>
    <message>
        <source>Searches every text column</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Part of a name, a code&apos;s text or a club; =&quot;exact&quot;, !part</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Columns of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Columns</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Export Rows…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Show in Main Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy with &amp;Headers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fill &amp;Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sort &amp;Ascending</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sort D&amp;escending</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Number Order</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xport Rows…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fill Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fill down %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste into %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 cell</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cells</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1.

Nothing has changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Rows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The rows could not be written to %1: %2.

No file was written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 written to %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quilbo::tables::TableColumns</name>
    <message>
        <source>Squad members</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quilbo::ui::DialogButtons</name>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quilbo::ui::GameMessages</name>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quilbo::ui::RecordJumps</name>
    <message>
        <source>Team %1 cannot be shown in the team browser: its home country code %2 belongs to no country group. Nothing was changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Team %1 (%2) cannot be shown in the team browser: its home country code %3 belongs to no country group. Nothing was changed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quilbo::ui::SquadMessages</name>
    <message>
        <source>Maximum Players</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You already have the maximum of %1 players in the squad.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Player Selected</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
