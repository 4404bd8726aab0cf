#!/usr/bin/env bash
# Checks every line of the delivered conversion table against GNU units, an independent
# unit converter: the conversion amount and the added number must agree with it to better
# than 6 significant digits.
#
#   tests/converter/convert_dta_units.sh <Convert.dta>
#
# Exits 77 (skipped) when units is not installed, except under CI, which installs it.

set -euo pipefail
export LC_ALL=C

table="${1:?usage: $0 <Convert.dta>}"

if ! command -v units >/dev/null; then
  if [[ -n "${CI:-}" ]]; then
    echo "FAIL: GNU units is not installed (scripts/deps installs the package units)" >&2
    exit 1
  fi
  echo "SKIPPED: GNU units is not installed, so Convert.dta is not checked against it;" \
    "install the Debian package units (scripts/deps does) to run this check"
  exit 77
fi

# Each label of the table as a unit expression of GNU units. Temperatures are the
# functions tempC, tempF and tempK, since they have an offset.
declare -A unit=(
  [inch]=inch [inches]=inch
  [foot]=ft [feet]=ft
  [yard]=yd [yards]=yd
  [mile]=mile [miles]=mile
  [millimeter]=mm [millimeters]=mm
  [centimeter]=cm [centimeters]=cm
  [meter]=m [meters]=m
  [kilometer]=km [kilometers]=km
  [ounce]=oz [ounces]=oz
  [pound]=lb [pounds]=lb
  [stone]=stone [stones]=stone
  [milligrams]=mg
  [gram]=g [grams]=g
  [kilogram]=kg [kilograms]=kg
  ["stick of butter (US, 4 oz)"]="4 oz"
  ["teaspoon (US)"]=tsp ["teaspoons (US)"]=tsp
  ["tablespoon (US)"]=tbsp ["tablespoons (US)"]=tbsp
  ["fluid ounce (US)"]=floz ["fluid ounces (US)"]=floz
  ["fluid ounce (imperial)"]=brfloz ["fluid ounces (imperial)"]=brfloz
  ["cup (US)"]=cup ["cups (US)"]=cup
  ["cup (imperial)"]=brcup ["cups (imperial)"]=brcup
  ["cup (metric)"]=metriccup
  ["pint (US)"]=pint ["pints (US)"]=pint
  ["pint (imperial)"]=brpint ["pints (imperial)"]=brpint
  ["quart (US)"]=quart ["quarts (US)"]=quart
  ["quart (imperial)"]=brquart ["quarts (imperial)"]=brquart
  ["gallon (US)"]=gallon ["gallons (US)"]=gallon
  ["gallon (imperial)"]=brgallon ["gallons (imperial)"]=brgallon
  [milliliter]=ml [milliliters]=ml
  [liter]=l [liters]=l
  [kilocalorie]=kcal [kilocalories]=kcal
  [kilojoule]=kJ [kilojoules]=kJ
  [watt]=W [watts]=W
  ["kilocalorie per hour"]=kcal/hr ["kilocalories per hour"]=kcal/hr
  ["kcal per ounce"]=kcal/oz
  ["kcal per 100 grams"]="kcal/(100 g)"
  [Celsius]=tempC [Fahrenheit]=tempF [kelvin]=tempK
  ["mile per hour"]=mph ["miles per hour"]=mph
  ["kilometer per hour"]=km/hr ["kilometers per hour"]=km/hr
  ["meter per second"]=m/s ["meters per second"]=m/s
  ["min per mile"]=min/mile
  ["min per kilometer"]=min/km
  ["min per 100 yards"]="min/(100 yd)"
  ["min per 100 meters"]="min/(100 m)"
)

failures=0
checked=0
fail() {
  echo "FAIL: line $1: $2" >&2
  failures=$((failures + 1))
}

# The fields of one record line: blanks around a field dropped, a field in double quotes
# taken whole, commas included.
split_record() {
  local line="$1" field="" quoted=0 c i
  fields=()
  for ((i = 0; i < ${#line}; i++)); do
    c="${line:i:1}"
    if ((quoted)); then
      if [[ "$c" == '"' ]]; then quoted=0; else field+="$c"; fi
    elif [[ "$c" == '"' ]]; then
      quoted=1
    elif [[ "$c" == , ]]; then
      fields+=("$(trim "$field")")
      field=""
    else
      field+="$c"
    fi
  done
  fields+=("$(trim "$field")")
}

trim() {
  local s="$1"
  s="${s#"${s%%[! ]*}"}"
  printf '%s' "${s%"${s##*[! ]}"}"
}

# The value in units' unit expression `to` of v units of expression `from`.
convert() {
  local v="$1" from="$2" to="$3" have out
  if [[ "$from" == temp? ]]; then have="$from($v)"; else have="$v $from"; fi
  out="$(units -t -d 15 -- "$have" "$to" 2>&1)" || {
    echo "units: $have -> $to: $out" >&2
    return 1
  }
  [[ "$out" =~ ^-?[0-9.]+(e[-+]?[0-9]+)?$ ]] || {
    echo "units: $have -> $to: $out" >&2
    return 1
  }
  echo "$out"
}

# Whether a agrees with b within a relative 1e-6 (an exact 0 must be 0).
agrees() {
  awk -v a="$1" -v b="$2" 'BEGIN {
    d = a - b; if (d < 0) d = -d
    m = b < 0 ? -b : b
    exit !(d <= 1e-6 * m || (m == 0 && d == 0))
  }'
}

n=0
while IFS= read -r raw || [[ -n "$raw" ]]; do
  n=$((n + 1))
  [[ "$raw" == *$'\r' ]] || fail "$n" "does not end in CR LF"
  line="${raw%$'\r'}"
  split_record "$line"
  if [[ ${#fields[@]} -ne 5 ]]; then
    fail "$n" "holds ${#fields[@]} fields, not 5: $line"
    continue
  fi
  first="${fields[0]}" from_label="${fields[1]}" amount="${fields[2]}"
  to_label="${fields[3]}" added="${fields[4]}"
  [[ "$first" == 1 ]] || fail "$n" "first number is $first, not 1"
  from="${unit[$from_label]:-}"
  to="${unit[$to_label]:-}"
  if [[ -z "$from" || -z "$to" ]]; then
    fail "$n" "no GNU units name for \"$from_label\" or \"$to_label\" in this test's table"
    continue
  fi
  # R = L x amount + added, so units' values at L = 0 and L = 1 give both numbers.
  at0="$(convert 0 "$from" "$to")" || { fail "$n" "units cannot convert $from to $to"; continue; }
  at1="$(convert 1 "$from" "$to")" || { fail "$n" "units cannot convert $from to $to"; continue; }
  factor="$(awk -v a="$at1" -v b="$at0" 'BEGIN { printf "%.15g", a - b }')"
  agrees "$amount" "$factor" ||
    fail "$n" "$from_label -> $to_label: conversion amount $amount, GNU units gives $factor"
  agrees "$added" "$at0" ||
    fail "$n" "$from_label -> $to_label: added number $added, GNU units gives $at0"
  checked=$((checked + 1))
done <"$table"

echo "$(basename "$table"): $n lines, $checked compared with GNU units, $failures failures"
[[ $n -gt 0 ]] || { echo "FAIL: the table is empty" >&2; exit 1; }
[[ $failures -eq 0 ]]
