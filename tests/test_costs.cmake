# Read by ctest after the discovered tests: the times of the longest tests (seconds in the
# sanitizer build on a busy machine), so that a parallel run starts them first. A
# parameterised test is named as ctest lists it (ctest -N). A name that no longer exists
# only loses its place.
set(trimwell_long_tests
  "EveryWindow/Monkey.RandomEventsKeepTheWindowsSound/LossAvg  # GetParam() = 6" 40
  "EveryWindow/Monkey.RandomEventsKeepTheWindowsSound/Form1  # GetParam() = 0" 39
  "EveryWindow/Monkey.RandomEventsKeepTheWindowsSound/Convert1  # GetParam() = 10" 35
  "EveryWindow/Monkey.RandomEventsKeepTheWindowsSound/GoalWt  # GetParam() = 7" 32
  "EveryWindow/Monkey.RandomEventsKeepTheWindowsSound/Time2form  # GetParam() = 3" 30
  "EveryWindow/Monkey.RandomEventsKeepTheWindowsSound/Calcalc  # GetParam() = 4" 27
  "EveryWindow/Monkey.RandomEventsKeepTheWindowsSound/WtLoss  # GetParam() = 8" 26
  "EveryWindow/Monkey.RandomEventsKeepTheWindowsSound/Doc1form  # GetParam() = 1" 26
  "EveryWindow/Monkey.RandomEventsKeepTheWindowsSound/dietshop  # GetParam() = 5" 23
  "EveryWindow/Monkey.RandomEventsKeepTheWindowsSound/time1form  # GetParam() = 2" 20
  e2e.print_release_journey 15
  HostileInput.AHundredThousandWeightEntries 13
  e2e.install_journey 12
  e2e.terminal_conventions_journey 11
  HostileInput.AHundredThousandConversions 10)
list(LENGTH trimwell_long_tests n)
math(EXPR last "${n} - 1")
foreach(i RANGE 0 ${last} 2)
  math(EXPR j "${i} + 1")
  list(GET trimwell_long_tests ${i} name)
  list(GET trimwell_long_tests ${j} cost)
  set_tests_properties("${name}" PROPERTIES COST ${cost})
endforeach()
