# shellcheck shell=bash
# The keyboard scenario of the main dialog, shared by the Linux and the
# Windows program. Source it after the session helpers, with `settings` set
# to the program's settings file and the program started with the focus on
# the base amount.
: "${settings:?}"

# Opens calculated, the focus on the base amount of the conversion group;
# the focus ends on the conversion rate.
expect_opened_calculated() {
    expect_field "0,00" "start, base amount"
    keys Tab
    expect_field "0,00" "start, converted amount"
    keys Tab
    expect_field "1,9595500" "start, conversion rate"
    [ ! -e "$settings" ] || fail "the settings file exists before anything was saved"
}

# From the conversion rate: an amount and Enter give the converted amount;
# then "Kurs 3" by keyboard (Tab reaches the checked preset, Down checks the
# next), a rate, the names and places typed, and Alt+S saves it.
convert_and_save_preset_three() {
    keys shift+Tab shift+Tab
    type_text "100"
    keys Return
    expect_field "100,00" "after Enter, base amount"
    keys Tab
    expect_field "51,03" "after Enter, converted amount"
    [ ! -e "$settings" ] || fail "a calculation wrote the settings file"
    for _ in $(seq 12); do keys Tab; done
    keys Down Down
    for _ in $(seq 5); do keys Tab; done
    type_text "2,5"
    keys Tab
    type_text "CHF"
    keys Tab
    type_text "3"
    keys Tab
    type_text "EUR"
    keys Tab
    type_text "4"
    keys alt+s
    expect_bytes "$settings" '[Kurs3]\r\nKurs=2,5\r\nBezBasis=CHF\r\nBezWert=EUR\r\nNKBasis=3\r\nNKWert=4\r\n' \
        "after Alt+S"
}
