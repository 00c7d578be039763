#pragma once

#include "model/GameData.h"
#include "ui/MainWindowLinks.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace quilbo::test {

// Stands in for the main window where a test drives another window alone: a selected team (none
// when 0) and a squad list rebuilt from its record the way the team choice does (one entry per
// slot that names a player of the table, in slot order), and a record of what was asked of it.
class StandInMainWindow : public ui::CurrentSquad, public ui::MainWindowReset {
public:
    explicit StandInMainWindow(const GameData& data, int team = 0) : data_(data), teamNumber(team) {
        rebuild();
    }

private:
    const GameData& data_;

public:
    QWidget owner;
    int teamNumber;
    QList<int> entries; // player numbers of the squad list
    int selected = -1;
    int timesShownAgain = 0;
    QList<int> shownMembers; // players shown on the sheet by selectSquadMember
    // "opened", "restored", "title ..." and "show first group", in order
    QStringList resets;
    OpenedGame opened; // what the last opening handed over
    int teamCounterWhenReset = -1;
    bool mayOpenAnother = true; // the answer to mayOpenAnotherGame()
    int timesAskedToOpenAnother = 0;

    void rebuild() {
        entries.clear();
        if (const TeamRecord* team = data_.teams.find(teamNumber)) {
            for (i16 number : team->squad)
                if (number >= 1 && number <= PlayerTable::kHighestNumber)
                    entries.append(number);
        }
    }
    void select(int position) { selected = position; }

    // ui::CurrentSquad
    QWidget* ownerWindow() override { return &owner; }
    int currentTeamNumber() const override { return teamNumber; }
    int squadListSize() const override { return int(entries.size()); }
    int selectedMemberPosition() const override { return selected; }
    int selectedMemberPlayerNumber() const override {
        return selected >= 0 && selected < entries.size() ? entries[selected] : 0;
    }
    void showCurrentTeamAgain() override {
        ++timesShownAgain;
        rebuild();
        selected = -1;
    }
    void selectSquadMember(int position) override {
        if (position < 0 || position >= entries.size())
            return;
        selected = position;
        shownMembers.append(entries[position]);
    }

    // ui::MainWindowReset
    void gameOpened(OpenedGame game) override {
        resets.append(QStringLiteral("opened"));
        opened = std::move(game);
    }
    void backupRestored() override { resets.append(QStringLiteral("restored")); }
    void setMainWindowTitle(const QString& title) override {
        resets.append(QStringLiteral("title ") + title);
    }
    void showFirstGroupAfterReload() override {
        resets.append(QStringLiteral("show first group"));
        teamCounterWhenReset = data_.teamCounter;
    }
    bool mayOpenAnotherGame() override {
        ++timesAskedToOpenAnother;
        return mayOpenAnother;
    }
};

} // namespace quilbo::test
