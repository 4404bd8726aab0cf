#!/usr/bin/perl
# Reads what a program sent to its terminal (standard input) and fails, naming the first
# offending byte, unless it holds only what drawing a screen takes: escape sequences that
# move, colour, clear and switch modes (none that makes the terminal answer, sets its title
# or starts a device string), no control byte but CR, LF and BS, and valid UTF-8 without the
# C1 controls; with --ascii, no byte above 127 at all. What follows the shell's
# TRIMWELL-EXITED line is not the program's.
use strict;
use warnings;

my $ascii = @ARGV && $ARGV[0] eq "--ascii";
binmode STDIN;
local $/;
my $out = <STDIN>;
my $end = index($out, "TRIMWELL-EXITED");
$out = substr($out, 0, $end) if $end >= 0;
my $at = 0;

sub bad {
  my ($why, $from) = @_;
  my $near = substr($out, $from > 20 ? $from - 20 : 0, 40);
  $near =~ s/([^\x20-\x7e])/sprintf("\\x%02x", ord $1)/ge;
  print STDERR "byte $from: $why, near \"$near\"\n";
  exit 1;
}

while ($at < length $out) {
  my $rest = substr($out, $at, 64);
  if ($rest =~ /^\e\[(\??)([0-9;]*)([\x40-\x7e])/) {
    my ($private, $params, $final) = ($1, $2, $3);
    if ($private) {
      bad("private mode sequence ending in $final", $at) unless $final =~ /^[hlsr]$/;
    } elsif ($final eq "t") {
      bad("window operation $params", $at) unless $params =~ /^2[23];0;0$/;
    } else {
      # Colours, moves, clears, scrolling regions, inserts and deletes, repeats.
      bad("escape sequence ending in $final", $at) unless $final =~ /^[mHJKhlrABCDGdXSTLMPb\@]$/;
    }
    $at += length $&;
  } elsif ($rest =~ /^\e[()][0B]|^\e[78=>MD]/) {
    $at += length $&;
  } elsif ($rest =~ /^\e/) {
    bad("an escape that starts no screen sequence", $at);
  } elsif ($rest =~ /^[\r\n\x08]/) {
    $at += 1;
  } elsif ($rest =~ /^[\x00-\x1f\x7f]/) {
    bad(sprintf("control byte 0x%02x", ord $&), $at);
  } elsif ($rest =~ /^[\x20-\x7e]+/) {
    $at += length $&;
  } elsif ($ascii) {
    bad(sprintf("byte 0x%02x in an ASCII terminal", ord substr($out, $at, 1)), $at);
  } elsif ($rest =~ /^([\xc2-\xdf][\x80-\xbf]|[\xe0-\xef][\x80-\xbf]{2}|[\xf0-\xf4][\x80-\xbf]{3})/) {
    my $c = $1;
    bad("a C1 control in UTF-8", $at) if $c =~ /^\xc2[\x80-\x9f]/;
    $at += length $c;
  } else {
    bad(sprintf("byte 0x%02x outside UTF-8", ord substr($out, $at, 1)), $at);
  }
}
