#!/usr/bin/env perl
# Finds SQL on the program's tables (FUNCS, EMPRESAS, HORAS) built outside their owners, core/ and platform/dao/.
# Usage: table_sql.pl <file>... (paths relative to the source root). Prints one line per place found and exits 1
# when there is any.
#
# The text of SQL is what the compiler and Qt make of the source, as far as it can be read without compiling:
# adjacent literals joined (raw ones too), literals joined with + or % (QStringBuilder), wrapped in
# QStringLiteral, QString, QLatin1String and the like, the placeholders of .arg() filled with the literals or
# constants passed to it, and a name that holds a string (`const QString kTable = "HORAS";`, `#define`) read as
# its string. A constant of a header (any file but a .cpp) is seen by every file, one of a .cpp by that file. What cannot be read
# (a function's result, a parameter) stands for an unknown piece that matches nothing.
#
# SQL on a table is a table name in any case, bare, bracketed or quoted, after FROM, INTO, UPDATE, JOIN, TABLE,
# ON or REFERENCES, or in the list of tables after FROM; or a text that is only a table name, handed to
# OpenRecordset or Execute (the whole table opened). Comments and texts that merely name a table (a message, the
# table of the earlier version's file) pass.
use strict;
use warnings;

my $kUnknown = "\x01";
my %kWrappers = map { $_ => 1 }
    qw(QStringLiteral QString QLatin1String QLatin1StringView QStringView QByteArrayLiteral QByteArray
    QLatin1Literal QUtf8StringView QAnyStringView fromUtf8 fromLatin1 fromLocal8Bit fromStdString fromUcs4);

my $table = qr/(?:(?:\w+|"\w+"|\[\w+\]|`\w+`)\s*\.\s*)?["\[`]?(FUNCS|EMPRESAS|HORAS)\b/i;
my $clause_end = qr/\b(?:WHERE|GROUP|ORDER|LIMIT|HAVING|UNION|EXCEPT|INTERSECT|WINDOW|ON|USING|SELECT|SET)\b/i;
my $sql = qr/(?|
    \b(?:FROM|INTO|JOIN|ON|REFERENCES)\s+$table
  | \bUPDATE\s+(?:OR\s+\w+\s+)?$table
  | \bTABLE\s+(?:IF\s+(?:NOT\s+)?EXISTS\s+)?$table
  | \bFROM\s+(?:(?!$clause_end)[^;()])*?,\s*$table
)/xi;

# ---- Tokens: {kind => str|word|num|punct, text, line}; comments and blanks dropped, adjacent literals joined. ----

sub unescape {
    my ($text) = @_;
    $text =~ s/\\[nrtvf]/ /g;
    $text =~ s/\\(.)/$1/g;
    return $text;
}

sub tokenize {
    my ($src) = @_;
    my @tokens;
    my $line = 1;
    pos($src) = 0;
    while (pos($src) < length $src) {
        if ($src =~ m{\G(?:\s+|//[^\n]*|/\*.*?\*/)}gcs) {
            $line += ($& =~ tr/\n//);
            next;
        }
        my $at = $line;
        my ($kind, $text);
        if ($src =~ m{\G(?:u8|[uUL])?R"([^()\\\s]{0,16})\((.*?)\)\1"}gcs) {
            ($kind, $text) = ('str', $2);
            $line += ($& =~ tr/\n//);
        } elsif ($src =~ m{\G(?:u8|[uUL])?"((?:\\.|[^"\\\n])*)"}gc) {
            ($kind, $text) = ('str', unescape($1));
        } elsif ($src =~ m{\G(?:\d[\w.\x27]*|\x27(?:\\.|[^\x27\\\n])*\x27)}gc) {
            ($kind, $text) = ('num', $&);
        } elsif ($src =~ m{\G\w+}gc) {
            ($kind, $text) = ('word', $&);
        } else {
            $src =~ m{\G.}gcs;
            ($kind, $text) = ('punct', $&);
        }
        my $previous = $tokens[-1];
        if ($previous && $previous->{kind} eq 'str' && $kind eq 'str') {
            push @{ $previous->{value} }, [$text, $at];
        } elsif ($previous && $previous->{kind} eq 'str' && $kind eq 'word' && $text =~ /^_\w*$/) {
            # a user-defined literal's suffix ("…"_s)
        } else {
            push @tokens, { kind => $kind, text => $text, line => $at, $kind eq 'str' ? (value => [[$text, $at]]) : () };
        }
    }
    return \@tokens;
}

# ---- Values: lists of [text, line] pieces; the unknown piece matches nothing. ----

sub text_of { return join '', map { $_->[0] } @{ $_[0] } }

sub unknown_at { return [[$kUnknown, $_[0]]] }

# The value with a constant's pieces moved to the line where the constant is used.
sub used_at {
    my ($value, $line) = @_;
    return [map { [$_->[0], $line] } @$value];
}

# QString::arg: each argument in turn fills the lowest-numbered placeholder left (%1 or %L1, every place it stands).
sub fill_placeholders {
    my ($value, @arguments) = @_;
    my $text = text_of($value);
    my %numbers;
    $numbers{$1} = 1 while $text =~ /%L?(\d\d?)/g;
    my @lowest = sort { $a <=> $b } keys %numbers;
    for my $argument (@arguments) {
        last unless @lowest;
        my $number = shift @lowest;
        my @filled;
        for my $piece (@$value) {
            my @parts = split /%L?0*\Q$number\E(?!\d)/, $piece->[0], -1;
            for my $i (0 .. $#parts) {
                push @filled, [$parts[$i], $piece->[1]] if length $parts[$i];
                push @filled, @$argument if $i < $#parts;
            }
        }
        $value = \@filled;
    }
    return $value;
}

# ---- Reading expressions: each parser takes the tokens and an index, and returns (value, next index). ----

our ($tokens, $constants);

sub is_punct {
    my ($i, $text) = @_;
    return $i >= 0 && $i < @$tokens && $tokens->[$i]{kind} eq 'punct' && $tokens->[$i]{text} eq $text;
}

# The index after the bracket that closes the one at $i.
sub after_closing {
    my ($i) = @_;
    my %closing = ('(' => ')', '[' => ']', '{' => '}');
    my @open;
    for (; $i < @$tokens; ++$i) {
        my $t = $tokens->[$i];
        next unless $t->{kind} eq 'punct';
        if ($closing{ $t->{text} }) {
            push @open, $closing{ $t->{text} };
        } elsif (@open && $t->{text} eq $open[-1]) {
            pop @open;
            return $i + 1 unless @open;
        }
    }
    return $i;
}

# A qualified name (a::b::c) from $i: its last word and the index after it.
sub qualified_name {
    my ($i) = @_;
    return () unless $i < @$tokens && $tokens->[$i]{kind} eq 'word';
    my $last = $i;
    $last += 3 while is_punct($last + 1, ':') && is_punct($last + 2, ':') && $last + 3 < @$tokens
        && $tokens->[ $last + 3 ]{kind} eq 'word';
    return ($tokens->[$last]{text}, $last + 1);
}

# A string: a literal, a wrapper around an expression, a name holding a string or a parenthesised expression.
sub primary {
    my ($i) = @_;
    return () if $i >= @$tokens;
    my $t = $tokens->[$i];
    return ($t->{value}, $i + 1) if $t->{kind} eq 'str';
    if (is_punct($i, '(')) {
        my ($value, $next) = expression($i + 1);
        return ($value, $next + 1) if $value && is_punct($next, ')');
        return ();
    }
    my ($name, $after) = qualified_name($i);
    return () unless defined $name;
    if ($kWrappers{$name} && is_punct($after, '(')) {
        my ($value, $next) = expression($after + 1);
        return ($value, $next + 1) if $value && is_punct($next, ')');
        return (unknown_at($t->{line}), after_closing($after)) if $value;
        return ();
    }
    # Not a name being declared or called, nor another object's member.
    return () if is_punct($after, '(') || is_punct($after, '{') || is_punct($after, '=') && !is_punct($after + 1, '=');
    return () if $i > 0 && (is_punct($i - 1, '.') || is_punct($i - 1, '>'));
    return (used_at($constants->{$name}, $t->{line}), $after) if $constants->{$name};
    return ();
}

# A string followed by its .arg() calls.
sub with_arguments {
    my ($i) = @_;
    my ($value, $next) = primary($i);
    return () unless $value;
    while (is_punct($next, '.') && $next + 2 < @$tokens && $tokens->[ $next + 1 ]{text} eq 'arg'
        && is_punct($next + 2, '(')) {
        my $end = after_closing($next + 2) - 1;
        my (@arguments, @first_tokens);
        my $at = $next + 3;
        while ($at < $end) {
            my ($argument, $after) = expression($at);
            my $stop = $after // $at;
            while ($stop < $end && !is_punct($stop, ',')) {
                $stop = $tokens->[$stop]{kind} eq 'punct' && $tokens->[$stop]{text} =~ /^[([{]$/
                    ? after_closing($stop) : $stop + 1;
            }
            push @arguments, $argument && $after == $stop ? $argument : unknown_at($tokens->[$at]{line});
            push @first_tokens, $tokens->[$at];
            $at = $stop + 1;
        }
        # arg(value, width, base, fill) fills one placeholder; arg(a, b, …) fills one each.
        @arguments = ($arguments[0]) if @first_tokens > 1 && $first_tokens[1]{text} =~ /^(?:-|\d|QChar|QLatin1Char)/;
        $value = fill_placeholders($value, @arguments);
        $next = $end + 1;
    }
    return ($value, $next);
}

# An operand that is not a string (a call, a member, a variable): the index after it.
sub after_operand {
    my ($i) = @_;
    ++$i while $i < @$tokens && $tokens->[$i]{kind} eq 'punct' && $tokens->[$i]{text} =~ /^[*&!~-]$/;
    return $i if $i >= @$tokens;
    if (is_punct($i, '(')) {
        $i = after_closing($i);
    } elsif ($tokens->[$i]{kind} ne 'punct') {
        ++$i;
    } else {
        return $i;
    }
    while ($i < @$tokens) {
        if (is_punct($i, ':') && is_punct($i + 1, ':') || is_punct($i, '-') && is_punct($i + 1, '>')) {
            $i += 3;
        } elsif (is_punct($i, '.')) {
            $i += 2;
        } elsif (is_punct($i, '(') || is_punct($i, '[')) {
            $i = after_closing($i);
        } else {
            last;
        }
    }
    return $i;
}

# Whether the token at $i stands right after a string as a piece of it: a literal, or a name holding a string
# (a macro: only the preprocessor joins a name to a literal).
sub joined_piece {
    my ($i) = @_;
    return 0 if $i >= @$tokens;
    return 1 if $tokens->[$i]{kind} eq 'str';
    return $tokens->[$i]{kind} eq 'word' && $constants->{ $tokens->[$i]{text} };
}

# Strings joined with + or % or side by side, from a string at $i.
sub expression {
    my ($i) = @_;
    my ($value, $next) = with_arguments($i);
    return () unless $value;
    $value = [@$value];
    while (1) {
        my ($operand, $after);
        if (joined_piece($next)) {
            ($operand, $after) = with_arguments($next);
        } elsif (is_punct($next, '+') && !is_punct($next + 1, '=') && !is_punct($next + 1, '+')
            || is_punct($next, '%') && !is_punct($next + 1, '=')) {
            ($operand, $after) = with_arguments($next + 1);
            unless ($operand) {
                $after = after_operand($next + 1);
                last if $after == $next + 1;
                $operand = unknown_at($tokens->[ $next + 1 ]{line});
            }
        }
        last unless $operand;
        push @$value, @$operand;
        $next = $after;
    }
    return ($value, $next);
}

# ---- Names that hold a string ----

# The name a string at $i is given to: `NAME = …`, `NAME[] = …`, `Type NAME(…)`, `Type NAME{…}`, `#define NAME …`.
sub declared_name {
    my ($i) = @_;
    my $word = sub { my ($at) = @_; $at >= 0 && $tokens->[$at]{kind} eq 'word' ? $tokens->[$at]{text} : undef };
    if (is_punct($i - 1, '=') && !grep { is_punct($i - 2, $_) } qw(= ! < > + - * / % | & ^)) {
        my $at = $i - 2;
        $at -= 2 if is_punct($at, ']') && is_punct($at - 1, '[');
        $at -= 3 if is_punct($at, ']') && is_punct($at - 2, '[');
        return $word->($at);
    }
    if (is_punct($i - 1, '(') || is_punct($i - 1, '{')) {
        my $name = $word->($i - 2);
        return $name if defined $name && $i >= 3 && ($word->($i - 3) || grep { is_punct($i - 3, $_) } qw(* & >));
    }
    return $word->($i - 1) if $i >= 3 && ($word->($i - 2) // '') eq 'define' && is_punct($i - 3, '#');
    return undef;
}

# Every name the tokens give a string to, with its string (in file order, so one may be built from another).
sub declared_strings {
    my ($known) = @_;
    my %declared;
    local $constants = { %$known };
    for my $i (0 .. $#$tokens) {
        my $name = declared_name($i);
        next unless defined $name;
        my ($value) = expression($i);
        next unless $value;
        $declared{$name} = $constants->{$name} = $value;
    }
    return \%declared;
}

# ---- The check ----

my %texts;
for my $file (@ARGV) {
    open my $in, '<', $file or die "$file: $!\n";
    local $/;
    $texts{$file} = <$in>;
}

my (%sources, %in_headers);
for my $file (sort grep { !/\.cpp$/ } keys %texts) {
    $tokens = $sources{$file} = tokenize($texts{$file});
    my $declared = declared_strings({});
    @in_headers{ keys %$declared } = values %$declared;
}
# A file can build SQL on a table only if it names the table, or a header's name holding a text that names it.
my $table_name = qr/FUNCS|EMPRESAS|HORAS/i;
my @carriers = grep { text_of($in_headers{$_}) =~ $table_name } sort keys %in_headers;
my $carrier = @carriers ? qr/\b(?:@{[ join '|', @carriers ]})\b/ : qr/(?!)/;

my $status = 0;
my %said;
my $say = sub {
    my ($place) = @_;
    return if $said{$place}++;
    print "$place\n";
    $status = 1;
};
for my $file (sort keys %texts) {
    next if $file =~ m{^(?:core|platform/dao)/} || $texts{$file} !~ $table_name && $texts{$file} !~ $carrier;
    $tokens = $sources{$file} //= tokenize($texts{$file});
    $constants = { %in_headers, %{ declared_strings(\%in_headers) } };
    for my $i (0 .. $#$tokens) {
        my ($value) = expression($i);
        next unless $value;
        my $text = text_of($value);
        my $line_at = sub {
            my ($offset) = @_;
            for my $piece (@$value) {
                return $piece->[1] if $offset < length $piece->[0];
                $offset -= length $piece->[0];
            }
            return $value->[-1][1];
        };
        my $opened = $i >= 2 && is_punct($i - 1, '(') && $tokens->[ $i - 2 ]{text} =~ /^(?:OpenRecordset|Execute)$/;
        if ($opened && $text =~ /^\s*$table["\]`]?\s*$/) {
            $say->("$file:" . $line_at->($-[1]) . ": " . uc($1)
                . " opened outside core/ and platform/dao/: call its owner in core/");
        }
        while ($text =~ /$sql/g) {
            $say->("$file:" . $line_at->($-[1]) . ": SQL on " . uc($1)
                . " outside core/ and platform/dao/: call its owner in core/");
        }
    }
}
exit $status;
